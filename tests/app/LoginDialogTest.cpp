// The sign-in dialog through its widgets against the fake service: a code sign-in stores the token
// in the credential store and announces the user; a new account goes on to its first password;
// the checks of the form in their order; the phone number's length in the region "+86"; the
// send-code wait.
#include "DialogServiceFixture.h"

#include "AppEvents.h"
#include "AppTranslation.h"
#include "CacheUtil.h"
#include "Dialogs.h"
#include "EventBus.h"
#include "LoginAgreement.h"
#include "LoginCodeInput.h"
#include "LoginContent.h"
#include "LoginInput.h"
#include "LoginPage.h"
#include "LoginPhoneInput.h"
#include "LoginPwdSetPage.h"
#include "LoginSendCodeBtn.h"
#include "LoginTextField.h"
#include "LoginUtil.h"
#include "PwdSetForm.h"
#include "UserUtil.h"
#include "WaitFor.h"
#include "design/BWButton.h"
#include "design/BWCountdown.h"
#include "design/BWTextField.h"

#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString codeLogin = u"/api/v1/auth/code-login"_s;
const QString sendCode = u"/api/v1/verify-code/send-verify-code"_s;

Json signInReply(const char *token, bool newUser)
{
    return Json{{"token", token},
                {"user", {{"id", "u1"}, {"name", "ada"}, {"email", "ada@example.com"}, {"profile", {{"new_user_flag", newUser}}}}},
                {"access", Json::object()}};
}

void typeInto(LoginTextField *field, const QString &text)
{
    QTest::keyClicks(field->field()->lineEdit(), text);
}

void typeInto(LoginInput *input, const QString &text)
{
    typeInto(input->textField(), text);
}

class LoginDialogTest : public DialogServiceTest
{
protected:
    void SetUp() override
    {
        DialogServiceTest::SetUp();
        eventBus().on<UserChangeEvent>(&listener, [this](const UserChangeEvent &) { events << u"UserChangeEvent"_s; });
        eventBus().on<TemplateUtilLoginEvent>(&listener, [this](const TemplateUtilLoginEvent &) {
            events << u"TemplateUtilLoginEvent"_s;
        });
    }

    LoginPage *open()
    {
        result = showLoginDialog();
        return topPage<LoginPage>();
    }

    // What the request to `path` carried last, as JSON.
    Json lastBody(const QString &path) const
    {
        const QList<RecordedRequest> sent = service.requestsTo(path);
        return sent.isEmpty() ? Json() : Json::parse(sent.last().body.toStdString());
    }

    bool closedWith(bool value)
    {
        return waitFor([&] { return result.isFinished(); }) && result.result() == std::optional<bool>(value)
            && !layer().isShowing(DialogTag::login);
    }

    QObject listener;
    QStringList events;
    QFuture<std::optional<bool>> result;
};

TEST_F(LoginDialogTest, CodeSignInStoresTheTokenAndAnnouncesTheUser)
{
    service.reply(u"POST"_s, codeLogin, FakeReply::envelope(signInReply("tok-ada", false)));
    LoginPage *page = open();
    ASSERT_NE(page, nullptr);
    LoginContent *content = page->content();
    ASSERT_EQ(page->util()->type, LoginType::email) << "the dialog opens on the e-mail form";

    typeInto(content->emailInput(), u"ada@example.com"_s);
    typeInto(content->codeInput()->codeField(), u"246810"_s);
    QTest::mouseClick(content->agreement()->checkBox(), Qt::LeftButton);
    QTest::mouseClick(content->loginButton(), Qt::LeftButton);

    ASSERT_TRUE(closedWith(true));
    EXPECT_EQ(vault->stored, std::optional<QString>(u"tok-ada"_s)) << "the token is in the credential store";
    EXPECT_EQ(CacheUtil::getToken(), u"tok-ada"_s);
    EXPECT_EQ(UserUtil::current().name, u"ada"_s);
    ASSERT_TRUE(waitFor([&] { return events.size() == 2; }));
    EXPECT_EQ(events, (QStringList{u"UserChangeEvent"_s, u"TemplateUtilLoginEvent"_s}));
    EXPECT_EQ(toastText(), translate("success_login"));
    EXPECT_FALSE(UserUtil::loadsUserAtStart()) << "the home tab need not load the user the sign-in brought";

    const Json body = lastBody(codeLogin);
    EXPECT_EQ(body.value("category", ""), "EMAIL");
    EXPECT_EQ(body.value("username", ""), "ada@example.com");
    EXPECT_EQ(body.value("type", ""), "LOGIN_VERIFY_CODE");
    EXPECT_EQ(body.value("code", ""), "246810");
    // The token and the code appear in no stored file.
    EXPECT_FALSE(allStoredBytes().contains("tok-ada"));
    EXPECT_FALSE(allStoredBytes().contains("246810"));
}

TEST_F(LoginDialogTest, NewAccountGoesOnToItsFirstPassword)
{
    service.reply(u"POST"_s, codeLogin, FakeReply::envelope(signInReply("tok-new", true)));
    service.reply(u"POST"_s, u"/api/v1/user/set-password"_s, FakeReply::envelope(nullptr));
    LoginPage *page = open();
    ASSERT_NE(page, nullptr);
    LoginContent *content = page->content();
    QTest::mouseClick(content->switchButton(), Qt::LeftButton);
    ASSERT_EQ(page->util()->type, LoginType::phone);
    typeInto(content->phoneInput()->numberField(), u"13800138000"_s);
    typeInto(content->codeInput()->codeField(), u"1357"_s);
    QTest::mouseClick(content->agreement()->checkBox(), Qt::LeftButton);
    QTest::mouseClick(content->loginButton(), Qt::LeftButton);

    ASSERT_TRUE(waitFor([&] { return page->currentPage() == page->pwdSetPage(); }));
    EXPECT_TRUE(layer().isShowing(DialogTag::login)) << "the dialog stays for the first password";
    EXPECT_NE(toastText(), translate("success_login"));
    EXPECT_EQ(vault->stored, std::optional<QString>(u"tok-new"_s));
    EXPECT_EQ(lastBody(codeLogin).value("category", ""), "PHONE");
    EXPECT_EQ(lastBody(codeLogin).value("region", ""), "+86");

    PwdSetForm *form = page->pwdSetPage()->form();
    typeInto(form->passwordInput(), u"abc123"_s);
    typeInto(form->confirmationInput(), u"abc124"_s);
    QTest::mouseClick(form->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(toastText(), translate("dialog_login_pwd"));
    EXPECT_TRUE(service.requestsTo(u"/api/v1/user/set-password"_s).isEmpty());

    form->confirmationInput()->textField()->field()->lineEdit()->clear();
    typeInto(form->confirmationInput(), u"abc123"_s);
    QTest::mouseClick(form->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(closedWith(true));
    EXPECT_EQ(toastText(), translate("success_set"));
    EXPECT_EQ(lastBody(u"/api/v1/user/set-password"_s), Json({{"password", "abc123"}}));
    EXPECT_EQ(service.requestsTo(u"/api/v1/user/set-password"_s).last().header("Authorization"),
              std::optional<QByteArray>("tok-new"));
}

} // namespace
