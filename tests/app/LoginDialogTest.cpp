// The sign-in dialog through its widgets against the fake service: a code sign-in stores the token
// in the credential store and announces the user; a new account goes on to its first password;
// the checks of the form in their order; the phone number's length in the region "+86"; the
// send-code wait.
#include "AccountDialogFixture.h"

#include "AppEvents.h"
#include "CacheUtil.h"
#include "AppShell.h"
#include "AppTranslation.h"
#include "AppUtil.h"
#include "Dialogs.h"
#include "EventBus.h"
#include "LaunchUtil.h"
#include "LocaleTextUtil.h"
#include "LoginAgreement.h"
#include "LoginCodeInput.h"
#include "LoginContent.h"
#include "LoginInput.h"
#include "LoginPage.h"
#include "LoginPhoneInput.h"
#include "LoginPwdPage.h"
#include "LoginPwdSetPage.h"
#include "LoginPwdUtil.h"
#include "LoginSendCodeBtn.h"
#include "LoginTextField.h"
#include "LoginTitleBar.h"
#include "LoginUtil.h"
#include "NetClient.h"
#include "PwdCodeForm.h"
#include "PwdSetForm.h"
#include "ServiceApi.h"
#include "SessionToken.h"
#include "SignInEnd.h"
#include "UserUtil.h"
#include "WaitFor.h"
#include "design/BWButton.h"
#include "design/BWClick.h"
#include "design/BWCountdown.h"
#include "design/BWTextField.h"
#include "design/dialog/BWDialogFrame.h"
#include "design/dialog/BWSinglePickerWidget.h"

#include <QLabel>
#include <QLineEdit>
#include <QUrlQuery>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString codeLogin = u"/api/v1/auth/code-login"_s;

// The part of the service's answer that decides how the dialog goes on: with new_user_flag false
// it closes as signed in, with true it stays for the first password. The token is what ends up in
// the credential store.
Json signInReply(const char *token, bool newUser)
{
    return Json{{"token", token},
                {"user", {{"id", "u1"}, {"name", "ada"}, {"email", "ada@example.com"}, {"profile", {{"new_user_flag", newUser}}}}},
                {"access", Json::object()}};
}

// Sends key presses to the line edit, so the field's own filters apply as they do for a user. The
// text is added to what the field already holds; a test that wants a fresh value clears it first.
void typeInto(LoginTextField *field, const QString &text)
{
    QTest::keyClicks(field->field()->lineEdit(), text);
}

void typeInto(LoginInput *input, const QString &text)
{
    typeInto(input->textField(), text);
}

// Tests open the dialog with open or openOn, work its widgets, and read the outcome from the
// stored future, the fake service's requests, the credential store and the recorded events. The
// result belongs to the latest dialog opened, so a test that opens several has to finish with one
// before the next.
class LoginDialogTest : public AccountDialogTest
{
protected:
    LoginPage *open()
    {
        // Kept in the fixture, so that closedWith and the tests can ask for the outcome after the
        // page is gone.
        result = showLoginDialog();
        return topPage<LoginPage>();
    }

    bool closedWith(bool value)
    {
        // The order matters: result() is read only once the future is finished, as it would block
        // before that. A dialog closed without an answer holds nullopt, which equals neither true
        // nor false here.
        return waitFor([&] { return result.isFinished(); }) && result.result() == std::optional<bool>(value)
            && !layer().isShowing(DialogTag::login);
    }

    // The sign-in page with the agreement ticked, on the kind of account given.
    LoginContent *openOn(LoginType type)
    {
        LoginPage *page = open();
        if (!page)
            return nullptr;
        LoginContent *content = page->content();
        // The dialog opens on the e-mail form, so that kind needs no click. The phone form is one
        // press of the switch button away and the password form is the second caption.
        if (type == LoginType::phone)
            QTest::mouseClick(content->switchButton(), Qt::LeftButton);
        else if (type == LoginType::pwd)
            QTest::mouseClick(content->titleBar()->caption(1), Qt::LeftButton);
        // The check box toggles, so a test that wants the agreement open clicks it a second time.
        QTest::mouseClick(content->agreement()->checkBox(), Qt::LeftButton);
        return content;
    }

    static QString fieldText(LoginTextField *field) { return field->field()->lineEdit()->text(); }

    // Storing the token finishes later than the call, so this waits for the callback. Without it a
    // test could go on while the write is still under way.
    void signInAs(const char *token)
    {
        bool stored = false;
        SessionToken::setToken(QString::fromLatin1(token), [&] { stored = true; });
        ASSERT_TRUE(waitFor([&] { return stored; }));
    }

    QFuture<std::optional<bool>> result;
};

TEST_F(LoginDialogTest, CodeSignInStoresTheTokenAndAnnouncesTheUser)
{
    // The reply has to be in place before the button is clicked, since the request goes out from
    // the click.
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
    EXPECT_EQ(vault->stored(), std::optional<QString>(u"tok-ada"_s)) << "the token is in the credential store";
    EXPECT_EQ(SessionToken::getToken(), u"tok-ada"_s);
    EXPECT_EQ(UserUtil::current().name, u"ada"_s);
    // The events may arrive after the dialog has closed, hence the wait for the count before their
    // order is compared: the user change comes first, the template event second.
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
    // The true flag marks the account as new, which turns the same sign-in request into the path
    // with the password page.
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
    // The token is already stored while the dialog is still open, because setting the password is
    // a request of the signed-in user.
    EXPECT_EQ(vault->stored(), std::optional<QString>(u"tok-new"_s));
    EXPECT_EQ(lastBody(codeLogin).value("category", ""), "PHONE");
    EXPECT_EQ(lastBody(codeLogin).value("region", ""), "+86");

    PwdSetForm *form = page->pwdSetPage()->form();
    // The two entries differ in their last character, abc123 against abc124, so the form has to
    // stop with a toast and send nothing.
    typeInto(form->passwordInput(), u"abc123"_s);
    typeInto(form->confirmationInput(), u"abc124"_s);
    QTest::mouseClick(form->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(toastText(), translate("dialog_login_pwd"));
    EXPECT_TRUE(service.requestsTo(u"/api/v1/user/set-password"_s).isEmpty());

    // Takes away the 4 and types a 3, which leaves abc123 in both fields. Correcting the entry is
    // enough; the form does not have to be opened again.
    QTest::keyClick(form->confirmationInput()->textField()->field()->lineEdit(), Qt::Key_Backspace);
    typeInto(form->confirmationInput(), u"3"_s);
    QTest::mouseClick(form->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(closedWith(true));
    EXPECT_EQ(toastText(), translate("success_set"));
    // The whole body is compared, so the confirmation must not be sent along: it serves the check
    // in the form and nothing else.
    EXPECT_EQ(lastBody(u"/api/v1/user/set-password"_s), Json({{"password", "abc123"}}));
    // The header holds the bare token without a scheme word in front, and it is the one from the
    // sign-in a moment ago.
    EXPECT_EQ(service.requestsTo(u"/api/v1/user/set-password"_s).last().header("Authorization"),
              std::optional<QByteArray>("tok-new"));
}

// Every row breaks one check and, where it can, a later one too, so the toast tells which came
// first. With "ada@" and no code, the address is reported and not the missing code. The order that
// follows is agreement, empty account, empty password or address form, then code.
TEST_F(LoginDialogTest, FormChecksRunInOrderAndStopAtTheFirst)
{
    struct Row
    {
        const char *name;
        LoginType type;
        bool agree;
        const char *account;
        const char *second; // the code, or the password on the password tab
        const char *toast;
    };
    const Row rows[] = {
        {"nothing ticked or typed", LoginType::email, false, "", "", "dialog_login_agree"},
        {"agreement before a good form", LoginType::email, false, "ada@example.com", "1234", "dialog_login_agree"},
        {"no account", LoginType::email, true, "", "1234", "hint_login_user"},
        {"no password", LoginType::pwd, true, "ada", "", "hint_login_pwd"},
        {"an e-mail address checked before the code", LoginType::email, true, "ada@", "", "dialog_login_email"},
        {"no code", LoginType::email, true, "ada@example.com", "", "hint_code"},
        {"a short number is no reason to stop", LoginType::phone, true, "123", "", "hint_code"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        LoginContent *content = openOn(row.type);
        ASSERT_NE(content, nullptr);
        // openOn has already ticked the agreement, so this second click takes the tick away again.
        if (!row.agree)
            QTest::mouseClick(content->agreement()->checkBox(), Qt::LeftButton);
        // The phone form has a number field and no LoginInput, so null stands for phone and sends
        // the typing to the other branch below.
        LoginInput *account = row.type == LoginType::pwd ? content->pwdAccountInput()
                            : row.type == LoginType::email ? content->emailInput()
                                                           : nullptr;
        if (account)
            typeInto(account, QString::fromUtf8(row.account));
        else
            typeInto(content->phoneInput()->numberField(), QString::fromUtf8(row.account));
        // The second text goes to the password field on the password tab and to the code field on
        // both other forms. An empty text types nothing.
        typeInto(row.type == LoginType::pwd ? content->passwordInput() : content->codeInput()->codeField(),
                 QString::fromUtf8(row.second));
        QTest::mouseClick(content->loginButton(), Qt::LeftButton);
        EXPECT_EQ(toastText(), translate(row.toast));
        EXPECT_TRUE(layer().isShowing(DialogTag::login));
        // The dialog is closed and its future awaited, so that the next row gets a new dialog with
        // empty fields and not the one still open.
        QTest::mouseClick(topPage<LoginPage>()->closeButton(), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return result.isFinished(); }));
    }
    // Checked once for all the rows together: a form stopped by a check must not reach the service
    // at all.
    EXPECT_TRUE(service.requests().isEmpty());
}

TEST_F(LoginDialogTest, EmailRule)
{
    // A refused sign-in keeps the dialog open for the next row.
    service.reply(u"POST"_s, codeLogin, FakeReply::envelope(nullptr, 5, u"wrong code"_s));
    // Both halves are needed. The request can be counted while its answer is still on the way, and
    // until the loading layer is gone the next row would type and click beneath it.
    const auto settled = [&](qsizetype count) {
        return service.requestsTo(codeLogin).size() == count && !layer().loadingShowing();
    };
    struct Row
    {
        const char *address;
        bool valid;
    };
    // Valid rows include the rarer forms, a quoted name with a space and an address in brackets
    // with four numbers. The refused ones are close to them: a one-letter ending, two dots in a
    // row, a leading dot, an underscore in the domain, three numbers in brackets.
    const Row rows[] = {
        {"ada@example.com", true},
        {"ada.lovelace@mail.example.co", true},
        {"first-last+tag@sub-domain.example.org", true},
        {"\"ada lovelace\"@example.com", true},
        {"ada@[192.168.10.20]", true},
        {"ada@example", false},
        {"ada@example.c", false},
        {"ada..lovelace@example.com", false},
        {".ada@example.com", false},
        {"ada lovelace@example.com", false},
        {"ada@exa_mple.com", false},
        {"ada(at)example.com", false},
        {"ada@@example.com", false},
        {"ada@[192.168.10]", false},
    };
    LoginContent *content = openOn(LoginType::email);
    ASSERT_NE(content, nullptr);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.address);
        LoginUtil *util = topPage<LoginPage>()->util();
        // The dialog stays open for all rows, and typing adds to the text already there, so both
        // fields are emptied first.
        util->account.clear();
        util->code.clear();
        typeInto(content->emailInput(), QString::fromUtf8(row.address));
        typeInto(content->codeInput()->codeField(), u"1234"_s);
        // Counted just before the click, so the check holds for any mix of rows: a valid address
        // adds exactly one request and a refused one adds none.
        const qsizetype before = service.requestsTo(codeLogin).size();
        QTest::mouseClick(content->loginButton(), Qt::LeftButton);
        if (row.valid) {
            ASSERT_TRUE(waitFor([&] { return settled(before + 1); }));
        } else {
            EXPECT_EQ(toastText(), translate("dialog_login_email"));
            EXPECT_EQ(service.requestsTo(codeLogin).size(), before);
        }
        EXPECT_TRUE(layer().isShowing(DialogTag::login));
        EXPECT_EQ(fieldText(content->emailInput()->textField()), QString::fromUtf8(row.address)) << "the fields stay";
    }
}

TEST_F(LoginDialogTest, ChinaNumbersTakeElevenDigitsOtherRegionsAny)
{
    service.reply(u"GET"_s, ServiceApi::areaCountries().path,
                  FakeReply::envelope(Json::array({{{"id", "1"}, {"zh_cn", "中国"}, {"en_us", "China"}, {"code", "+86"}},
                                                   {{"id", "2"}, {"zh_cn", "英国"}, {"en_us", "United Kingdom"}, {"code", "+44"}}})));
    service.reply(u"POST"_s, sendCode, FakeReply::envelope(nullptr));
    bool loaded = false;
    AppUtil::loadAllPhoneCountry(nullptr, [&] { loaded = true; });
    // Waits for the callback and for the list, as the region picker further down has to offer both
    // countries.
    ASSERT_TRUE(waitFor([&] { return loaded && AppUtil::all_phone_country().size() == 2; }));

    LoginContent *content = openOn(LoginType::phone);
    ASSERT_NE(content, nullptr);
    LoginTextField *number = content->phoneInput()->numberField();
    // Thirteen digits are typed and the first eleven stay, 13800138000; the two nines at the end
    // are refused.
    typeInto(number, u"1380013800099"_s);
    EXPECT_EQ(fieldText(number), u"13800138000"_s) << "+86 refuses a twelfth digit";
    number->field()->lineEdit()->clear();
    // The letter, the dash and the space are dropped one by one, while the digits around them are
    // kept: 1, 3, 8, 0, 0, 1.
    typeInto(number, u"13a8-00 1"_s);
    EXPECT_EQ(fieldText(number), u"138001"_s) << "digits only";

    // Six digits are in the field now. Sending a code asks for the full eleven in this region,
    // although signing in with a short number does not stop there.
    QTest::mouseClick(content->codeInput()->sendButton(), Qt::LeftButton);
    EXPECT_EQ(toastText(), translate("dialog_login_phone")) << "+86 sends only 11 digits";
    EXPECT_TRUE(service.requestsTo(sendCode).isEmpty());

    QTest::mouseClick(content->phoneInput()->regionButton(), Qt::LeftButton);
    auto *frame = qobject_cast<BWDialogFrame *>(layer().topView());
    // The picker sits inside a dialog frame on top of the sign-in dialog. Either cast gives null
    // when something else is on top, and the assertion below stops the test before the cells are
    // read.
    auto *list = frame ? qobject_cast<BWSinglePickerWidget *>(frame->content()) : nullptr;
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->cells().size(), 2);
    // The cells follow the order of the service's list, so index 1 is the second country, +44.
    QTest::mouseClick(list->cells()[1], Qt::LeftButton);
    LoginUtil *util = topPage<LoginPage>()->util();
    ASSERT_TRUE(waitFor([&] { return util->region == u"+44"_s; }));
    // Changing the region keeps the number, so these thirteen digits join the six already there
    // and make nineteen.
    typeInto(number, u"2079460000123"_s);
    EXPECT_EQ(fieldText(number), u"1380012079460000123"_s) << "no limit outside +86";
    EXPECT_EQ(CacheUtil::getPhoneCountryCode(), u"+86"_s) << "choosing a region does not store it";

    QTest::mouseClick(content->codeInput()->sendButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return service.requestsTo(sendCode).size() == 1; }));
    const Json body = lastBody(sendCode);
    EXPECT_EQ(body.value("username", ""), "1380012079460000123");
    EXPECT_EQ(body.value("region", ""), "+44");
    EXPECT_EQ(body.value("category", ""), "PHONE");
    ASSERT_TRUE(waitFor([&] { return CacheUtil::getPhoneCountryCode() == u"+44"_s; })) << "a sent code keeps the region";
    // The list of countries is shared by the whole program and not held by this dialog, so it is
    // emptied for the tests that follow.
    AppUtil::clear();
}

TEST_F(LoginDialogTest, SentCodeWaitsSixtySecondsUntilTheFormChanges)
{
    service.reply(u"POST"_s, sendCode, FakeReply::envelope(nullptr));
    LoginContent *content = openOn(LoginType::email);
    ASSERT_NE(content, nullptr);
    LoginSendCodeBtn *send = content->codeInput()->sendButton();
    // Without an account the button gives a hint and does not start the wait, so the next press
    // can still send.
    QTest::mouseClick(send, Qt::LeftButton);
    EXPECT_EQ(toastText(), translate("hint_login_user"));

    typeInto(content->emailInput(), u"ada@example.com"_s);
    QTest::mouseClick(send, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return send->counting(); }));
    EXPECT_EQ(toastText(), translate("success_send"));
    // The region goes along for an e-mail address too. As the whole body is compared, a field
    // added to the request has to be added here.
    EXPECT_EQ(lastBody(sendCode), Json({{"category", "EMAIL"}, {"username", "ada@example.com"}, {"region", "+86"},
                                        {"type", "LOGIN_VERIFY_CODE"}}));
    EXPECT_EQ(send->countdown()->text(), u"( 60s )"_s);
    // The caption is made transparent and not hidden, so visibility would not tell the two states
    // apart; the alpha of the text colour does.
    EXPECT_EQ(send->caption()->palette().color(QPalette::WindowText).alpha(), 0) << "only the countdown shows";
    EXPECT_NE(send->countdown()->palette().color(QPalette::WindowText).alpha(), 0);
    // One step down shows that the countdown really runs and is not just a fixed text.
    ASSERT_TRUE(waitFor([&] { return send->countdown()->text() == u"( 59s )"_s; }));

    QTest::mouseClick(send, Qt::LeftButton);
    // The count stays at the one request from before, which shows that the press was swallowed and
    // not merely answered without a toast.
    EXPECT_EQ(service.requestsTo(sendCode).size(), 1) << "no taps while the wait runs";

    QTest::mouseClick(content->switchButton(), Qt::LeftButton);
    EXPECT_FALSE(send->counting()) << "switching the kind of account ends the wait at once";
    // The clock itself must have stopped as well. If it kept running, its end could still act on a
    // button that already shows its caption again.
    EXPECT_FALSE(send->countdown()->running());
    EXPECT_NE(send->caption()->palette().color(QPalette::WindowText).alpha(), 0);
    EXPECT_EQ(fieldText(content->phoneInput()->numberField()), QString()) << "and clears the fields";
}

TEST_F(LoginDialogTest, CodeTabComesBackToTheKindShownBeforeThePasswordTab)
{
    LoginContent *content = openOn(LoginType::email);
    ASSERT_NE(content, nullptr);
    LoginUtil *util = topPage<LoginPage>()->util();
    // Tab 0 is the sign-in by code and tab 1 the one by password. Tapping tab 0 while it is
    // selected swaps e-mail and phone, which the steps below go through.
    const auto tap = [&](int tab) { QTest::mouseClick(content->titleBar()->caption(tab), Qt::LeftButton); };
    QTest::mouseClick(content->switchButton(), Qt::LeftButton);
    ASSERT_EQ(util->type, LoginType::phone);
    typeInto(content->phoneInput()->numberField(), u"138"_s);
    tap(0);
    EXPECT_EQ(util->type, LoginType::email) << "the selected code tab tapped again goes back to e-mail";
    // The 138 typed as a phone number must not turn up as an e-mail address, so changing the kind
    // empties the account.
    EXPECT_TRUE(util->account.text().isEmpty());
    tap(0);
    EXPECT_EQ(util->type, LoginType::phone);
    tap(1);
    EXPECT_EQ(util->type, LoginType::pwd);
    EXPECT_EQ(content->titleBar()->selectedIndex(), 1);
    EXPECT_TRUE(content->passwordInput()->isVisible());
    // A second tap on the password tab must not overwrite the remembered kind with the password
    // kind. The way back to tab 0 has to lead to phone, the form shown before.
    tap(1);
    tap(0);
    EXPECT_EQ(util->type, LoginType::phone) << "also after the password tab was tapped twice";
    EXPECT_EQ(content->titleBar()->selectedIndex(), 0);
}

TEST_F(LoginDialogTest, PasswordSignInSendsAccountAndPasswordAndKeepsTheRegion)
{
    service.reply(u"POST"_s, u"/api/v1/auth/login"_s, FakeReply::envelope(signInReply("tok-pwd", false)));
    LoginContent *content = openOn(LoginType::pwd);
    ASSERT_NE(content, nullptr);
    // Set on the util directly, without the picker. The password request does not carry the
    // region, so the stored value checked at the end can only come from the dialog keeping it
    // after the sign-in.
    topPage<LoginPage>()->util()->onRegion(u"+44"_s);
    typeInto(content->pwdAccountInput(), u"ada-account"_s);
    typeInto(content->passwordInput(), u"s3cret-pass"_s);
    // The password starts hidden, which has to be checked before the eye is pressed, because the
    // eye turns the state round.
    EXPECT_TRUE(content->passwordInput()->textField()->obscured());
    QTest::mouseClick(content->passwordInput()->textField()->eye(), Qt::LeftButton);
    EXPECT_FALSE(content->passwordInput()->textField()->obscured()) << "the eye shows the password";
    QTest::mouseClick(content->loginButton(), Qt::LeftButton);

    ASSERT_TRUE(closedWith(true));
    // Just the account and the password are sent: no category, type or region as with a code.
    EXPECT_EQ(lastBody(u"/api/v1/auth/login"_s), Json({{"username", "ada-account"}, {"password", "s3cret-pass"}}));
    EXPECT_EQ(vault->stored(), std::optional<QString>(u"tok-pwd"_s));
    EXPECT_EQ(CacheUtil::getPhoneCountryCode(), u"+44"_s) << "a password sign-in keeps the region too";
    EXPECT_FALSE(allStoredBytes().contains("s3cret-pass"));
}

TEST_F(LoginDialogTest, CloseIconClosesWithoutAResult)
{
    LoginPage *page = open();
    ASSERT_NE(page, nullptr);
    // The second call gets a future of its own while the first dialog stays. Both futures have to
    // finish when that dialog ends, or the second opener would wait forever.
    QFuture<std::optional<bool>> again = showLoginDialog();
    EXPECT_EQ(topPage<LoginPage>(), page) << "a second request opens no second dialog";
    QTest::mouseClick(page->closeButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return result.isFinished() && again.isFinished(); }));
    // Closing gives nullopt and not false, so an opener can tell that the user gave no answer.
    EXPECT_EQ(result.result(), std::nullopt);
    EXPECT_EQ(again.result(), std::nullopt) << "and its opener hears the open one's end";
    EXPECT_FALSE(layer().isShowing(DialogTag::login));
    EXPECT_TRUE(vault->stored().value_or(QString()).isEmpty());
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(LoginDialogTest, ServiceEndingTheSignInOpensOneDialog)
{
    signInAs("tok-old");
    // A failure's toast just before does not hide the end of the sign-in.
    service.reply(u"GET"_s, ServiceApi::userSetting().path, FakeReply::text(500, "down"));
    // The callback runs for a failed request too, with an empty optional. The flag therefore only
    // says that the answer has come and that the toast of this failure is already out.
    bool failed = false;
    netClient().send<Json>(ServiceApi::userSetting(), [](const Json &json) { return json; }, nullptr,
                           [&](std::optional<Json>) { failed = true; });
    ASSERT_TRUE(waitFor([&] { return failed; }));
    // An ordinary failure like the one above leaves the sign-in alone; it is the code KICK_OUT
    // that ends it and brings up the dialog.
    service.reply(u"GET"_s, ServiceApi::userInspect().path,
                  FakeReply::json(401, Json{{"err", 1}, {"msg", "signed in elsewhere"}, {"code", "KICK_OUT"}}));
    // Two loads are started back to back, so that the end of the sign-in can be noticed twice.
    // Both callers must be answered, yet a single dialog may open.
    int answers = 0;
    UserUtil::loadUser(nullptr, [&](bool) { ++answers; });
    UserUtil::loadUser(nullptr, [&](bool) { ++answers; });
    ASSERT_TRUE(waitFor([&] { return answers == 2 && layer().isShowing(DialogTag::login); }));
    EXPECT_TRUE(SessionToken::getToken().isEmpty());
    ASSERT_TRUE(waitFor([] { return topPage<LoginPage>() != nullptr; })) << "the sign-in dialog is the one on top";
    QTest::mouseClick(topPage<LoginPage>()->closeButton(), Qt::LeftButton);
    // If a second dialog were waiting beneath the first, the login tag would still be showing
    // after this one is closed and the wait would run out.
    ASSERT_TRUE(waitFor([&] { return !layer().isShowing(DialogTag::login); })) << "no second sign-in dialog under it";
}

TEST_F(LoginDialogTest, TabCaptionsSpeakTheInterfaceLanguageFromTheStart)
{
    ASSERT_TRUE(CacheUtil::setLanguage(u"zh_CN"_s));
    // The fixture's own host is taken away first, so that the translations can only come from the
    // shell made below. It is put back at the end for the rest of the test's clean-up.
    AppHost::install(nullptr); // as at a real start, nothing translates before the shell
    {
        // The inner block destroys the shell before the fixture's host is installed again, so the
        // two never stand in each other's way.
        AppShell shell(nullptr);
        EXPECT_EQ(LocaleTextUtil::codeLoginCaption(), translate("login_code_login"));
        EXPECT_EQ(LocaleTextUtil::passwordLoginCaption(), translate("login_pwd_login"));
        // The two comparisons above would also hold if both sides were the bare key. This one
        // rules that out by asking for a text that differs from it.
        EXPECT_NE(LocaleTextUtil::codeLoginCaption(), u"login_code_login"_s);
    }
    AppHost::install(&windowHost);
}

TEST_F(LoginDialogTest, AgreementLinksOpenTheServicesPagesInTheBrowser)
{
    // Stands in for the system's browser: it agrees to every address and writes it down in order,
    // so nothing opens while the test runs.
    class Recorder : public UrlLauncher
    {
    public:
        bool canLaunch(const QUrl &) const override { return true; }
        bool launch(const QUrl &address) override
        {
            opened << address;
            return true;
        }
        void showInFolder(const QString &) override {}
        QList<QUrl> opened;
    } browser;
    LaunchUtil::setLauncher(&browser);
    ASSERT_TRUE(changeServiceHost(u"https://service.example.com"_s));
    LoginPage *page = open();
    ASSERT_NE(page, nullptr);
    QLabel *sentence = page->content()->agreement()->sentence();
    // The label holds rich text, so the translated words appear in it in their escaped form and
    // have to be looked for that way.
    EXPECT_TRUE(sentence->text().contains(translate("hint_login_agree2").toHtmlEscaped()));
    // The signal is sent with the name of the link, as a click on it would, because the position
    // of a link inside wrapped text depends on font and language.
    emit sentence->linkActivated(u"privacy"_s);
    emit sentence->linkActivated(u"agreement"_s);
    // The recorder lives in this test alone, so it is taken out before it goes out of scope. The
    // addresses it collected can still be read below.
    LaunchUtil::setLauncher(nullptr);
    ASSERT_EQ(browser.opened.size(), 2);
    // The address is built from the service host set above. Host and path are compared without the
    // query, and the query's type is read by itself, so other parameters may come along without
    // breaking the test.
    EXPECT_EQ(browser.opened[0].toString(QUrl::RemoveQuery), u"https://service.example.com/api/v1/agreement/preview"_s);
    EXPECT_EQ(QUrlQuery(browser.opened[0]).queryItemValue(u"type"_s), u"PRIVACY_POLICE"_s);
    EXPECT_EQ(QUrlQuery(browser.opened[1]).queryItemValue(u"type"_s), u"TERMS_OF_SERVICE"_s);
    EXPECT_FALSE(page->util()->agreed) << "reading the pages ticks nothing";
}

} // namespace
