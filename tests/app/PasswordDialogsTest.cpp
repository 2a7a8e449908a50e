// The password pages of the sign-in dialog and the password change dialogs through their widgets
// against the fake service: the password rule, the order of the checks, a reset that signs the
// user in, and a change bound to the signed-in account's own phone number or e-mail address.
#include "AccountDialogFixture.h"

#include "AppEvents.h"
#include "AppTranslation.h"
#include "Dialogs.h"
#include "EventBus.h"
#include "LoginCodeInput.h"
#include "LoginContent.h"
#include "LoginInput.h"
#include "LoginPage.h"
#include "LoginPhoneInput.h"
#include "LoginPwdPage.h"
#include "LoginPwdUtil.h"
#include "LoginSendCodeBtn.h"
#include "LoginTextField.h"
#include "LoginTitleBar.h"
#include "LoginUtil.h"
#include "PwdCodeForm.h"
#include "PwdSetForm.h"
#include "SetPwdPage.h"
#include "SetPwdSetPage.h"
#include "SetPwdUtil.h"
#include "WaitFor.h"
#include "design/BWButton.h"
#include "design/BWClick.h"
#include "design/BWTextField.h"

#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Each path is used both to set the reply and to look up the requests that arrived, so the two
// can't drift apart.
const QString resetPassword = u"/api/v1/auth/reset-password"_s;
const QString setPassword = u"/api/v1/user/set-password"_s;

QLineEdit *edit(LoginInput *input)
{
    return input->textField()->field()->lineEdit();
}

// Replaces the field's text as a user does: select all, erase, type.
void retype(LoginInput *input, const QString &text)
{
    // Key events go through the line edit's own input handling and emit textEdited, which
    // setText() would not. The old text has to be erased first, or the new one would be added to
    // it; an empty text just leaves the field empty.
    QTest::keyClick(edit(input), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit(input), Qt::Key_Backspace);
    QTest::keyClicks(edit(input), text);
}

// Drives the pages through clicks and keys and reads back toasts, request bodies and events.
// openReset() leads to the reset page inside the sign-in dialog, and confirm() works for each form
// that has two password fields and a button.
class PasswordDialogsTest : public AccountDialogTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, as the reply below is set on the service it provides.
        AccountDialogTest::SetUp();
        // Sending a code succeeds in each test unless the test sets another reply.
        service.reply(u"POST"_s, sendCode, FakeReply::envelope(nullptr));
    }

    // The forgotten-password page, reached by its link on the password tab.
    LoginPwdPage *openReset()
    {
        // The future is kept in the fixture, so a test can still wait for the sign-in result after
        // this helper has returned the page.
        loginResult = showLoginDialog();
        LoginPage *page = topPage<LoginPage>();
        if (!page)
            return nullptr;
        // Caption 1 is the password tab, counted from 0; the link to the reset page is clicked
        // there.
        QTest::mouseClick(page->content()->titleBar()->caption(1), Qt::LeftButton);
        QTest::mouseClick(page->content()->forgetButton(), Qt::LeftButton);
        // Null unless the click really led to the page, so the caller's ASSERT stops the test
        // before it uses a page that isn't shown.
        return page->currentPage() == page->pwdPage() ? page->pwdPage() : nullptr;
    }

    // Fills the new password and its confirmation and presses the form's button: the toast it
    // gave, or "sent" when the request went out. A request goes out under the loading view, which
    // the press opens at once; a refusal shows only its toast.
    QString confirm(LoginInput *password, LoginInput *confirmation, BWButton *button, const QString &path,
                    const QString &first, const QString &second)
    {
        // A loading view left from an earlier request would make the check after the click take a
        // refusal for a sent request.
        EXPECT_TRUE(waitFor([] { return !layer().loadingShowing(); })) << "the request before has ended";
        // The same path may have been requested before, so the wait below looks for growth over
        // this count, not for the mere presence of a request.
        const qsizetype before = service.requestsTo(path).size();
        retype(password, first);
        retype(confirmation, second);
        QTest::mouseClick(button, Qt::LeftButton);
        // No loading view means that the form refused the input itself, and the toast holds the
        // reason.
        if (!layer().loadingShowing())
            return toastText();
        EXPECT_TRUE(waitFor([&] { return service.requestsTo(path).size() > before; }));
        // Says only that the request reached the service. What the answer does is left to the
        // caller to wait for.
        return u"sent"_s;
    }

    QFuture<std::optional<bool>> loginResult;
};

// Walks through the checks in their order: account, code, password, password rule, confirmation,
// match. Each step fills in just enough to reach the next check, and the accepted passwords go out
// to a service that refuses them.
TEST_F(PasswordDialogsTest, PasswordRuleAndItsChecksInOrder)
{
    // A refused reset keeps the page for the next row.
    service.reply(u"POST"_s, resetPassword, FakeReply::envelope(nullptr, 5, u"no"_s));
    LoginPwdPage *page = openReset();
    ASSERT_NE(page, nullptr);
    PwdCodeForm *form = page->form();
    BWButton *button = form->confirmButton();
    const auto run = [&](const char *first, const char *second) {
        return confirm(form->passwordInput(), form->confirmationInput(), button, resetPassword, QString::fromUtf8(first),
                       QString::fromUtf8(second));
    };
    // The whole form is empty here, so the hint about the account shows that this check comes
    // before the others.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(toastText(), translate("hint_login_user"));
    QTest::keyClicks(form->phoneInput()->numberField()->field()->lineEdit(), u"13800138000"_s);
    // The password pair is a valid one, so the empty code is the only thing left to complain
    // about.
    EXPECT_EQ(run("abc123", "abc123"), translate("hint_code")) << "the code before the password";
    // The code stays in its field for all the rows below, as run() retypes just the two password
    // fields.
    QTest::keyClicks(edit(form->codeInput()->codeField()), u"5555"_s);

    struct Row
    {
        const char *password;
        const char *confirmation;
        const char *outcome; // a text key, or "sent"
    };
    // The rows fix the rule at 6 to 12 characters with at least one letter and one digit. "abc12"
    // has 5 and "abcdefghij123" has 13, both refused, while "abcdefghij12" has exactly 12 and goes
    // out. Spaces and symbols are allowed, as in "ab c1-". The row "1a" with an empty confirmation
    // gets the rule's hint, which shows that the rule is checked before the confirmation.
    const Row rows[] = {
        {"", "", "hint_login_pwd"},
        {"abcdef", "abcdef", "hint_pwd_hit"},
        {"123456", "123456", "hint_pwd_hit"},
        {"abc12", "abc12", "hint_pwd_hit"},
        {"abcdefghij123", "abcdefghij123", "hint_pwd_hit"},
        {"ab c1-", "ab c1-", "sent"},
        {"a1!@#$", "a1!@#$", "sent"},
        {"1a", "", "hint_pwd_hit"},
        {"abcdef1", "", "hint_login_pwd2"},
        {"abcdef1", "abcdef2", "dialog_login_pwd"},
        {"Password12", "Password12", "sent"},
        {"abcdefghij12", "abcdefghij12", "sent"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.password);
        const QString outcome = run(row.password, row.confirmation);
        // "sent" is the helper's own word and not a text key, so it is compared as it is and every
        // other outcome is translated first.
        EXPECT_EQ(outcome, QString::fromUtf8(row.outcome) == u"sent" ? u"sent"_s : translate(row.outcome));
        // The refused answer has to be in before the next row, or before the checks after the
        // loop, look at the page.
        ASSERT_TRUE(waitFor([&] { return !layer().loadingShowing(); }));
    }
    EXPECT_TRUE(layer().isShowing(DialogTag::login)) << "a refused reset keeps the page and its fields";
    EXPECT_EQ(edit(form->passwordInput())->text(), u"abcdefghij12"_s);
}

// The reply carries a token and a user, as a sign-in does. The test follows it to the dialog's
// result, the stored token and the events.
TEST_F(PasswordDialogsTest, ResetByCodeSignsTheUserIn)
{
    service.reply(u"POST"_s, resetPassword,
                  FakeReply::envelope(Json{{"token", "tok-reset"}, {"user", {{"id", "u2"}, {"name", "bo"}}}, {"access", Json::object()}}));
    LoginPwdPage *page = openReset();
    ASSERT_NE(page, nullptr);
    PwdCodeForm *form = page->form();
    // The form starts with the phone number, so the switch has to be clicked before the e-mail
    // field can be used.
    QTest::mouseClick(form->switchButton(), Qt::LeftButton);
    QTest::keyClicks(edit(form->emailInput()), u"bo@example.com"_s);
    QTest::mouseClick(form->codeInput()->sendButton(), Qt::LeftButton);
    // The button starts to count once the code was sent, which makes the request's body ready to
    // be read below.
    ASSERT_TRUE(waitFor([&] { return form->codeInput()->sendButton()->counting(); }));
    EXPECT_EQ(lastBody(sendCode).value("type", ""), "RESET_PASSWD_VERIFY_CODE");
    QTest::keyClicks(edit(form->codeInput()->codeField()), u"8080"_s);
    EXPECT_EQ(confirm(form->passwordInput(), form->confirmationInput(), form->confirmButton(), resetPassword, u"newpass1"_s,
                      u"newpass1"_s),
              u"sent"_s);

    ASSERT_TRUE(waitFor([&] { return loginResult.isFinished(); }));
    EXPECT_EQ(loginResult.result(), std::optional<bool>(true));
    EXPECT_EQ(toastText(), translate("success_login")) << "a reset signs in: not success_set";
    EXPECT_EQ(vault->stored(), std::optional<QString>(u"tok-reset"_s));
    // The region goes along even though the account is an e-mail address. The change dialog's
    // request further down has no region.
    EXPECT_EQ(lastBody(resetPassword), Json({{"password", "newpass1"}, {"username", "bo@example.com"}, {"code", "8080"},
                                             {"region", "+86"}, {"category", "EMAIL"}}));
    // Waits for the number of events first and compares afterwards, so a wrong name or order is
    // printed as a list and not reported as a timeout.
    ASSERT_TRUE(waitFor([&] { return events.size() == 2; }));
    EXPECT_EQ(events, (QStringList{u"UserChangeEvent"_s, u"TemplateUtilLoginEvent"_s}));
}

TEST_F(PasswordDialogsTest, BackDuringTheWaitLeavesTheSendButtonFreeOnReturn)
{
    LoginPwdPage *page = openReset();
    ASSERT_NE(page, nullptr);
    PwdCodeForm *form = page->form();
    QTest::keyClicks(form->phoneInput()->numberField()->field()->lineEdit(), u"13800138000"_s);
    QTest::mouseClick(form->codeInput()->sendButton(), Qt::LeftButton);
    // The countdown must be running before the page is left; otherwise its absence on return would
    // prove nothing.
    ASSERT_TRUE(waitFor([&] { return form->codeInput()->sendButton()->counting(); }));

    LoginPage *dialog = topPage<LoginPage>();
    QTest::mouseClick(page->titleBar()->backButton(), Qt::LeftButton);
    // content() is the dialog's starting page with the tabs, and going back lands there instead of
    // closing the dialog.
    EXPECT_EQ(dialog->currentPage(), dialog->content());
    EXPECT_EQ(dialog->selectedTab(), 1) << "the tab survives the visit";
    QTest::mouseClick(dialog->content()->forgetButton(), Qt::LeftButton);
    // The very same page object is shown again, so its fields survive and only the countdown has
    // been cleared.
    ASSERT_EQ(dialog->currentPage(), page);
    EXPECT_FALSE(form->codeInput()->sendButton()->counting());
    EXPECT_EQ(form->phoneInput()->numberField()->field()->lineEdit()->text(), u"13800138000"_s)
        << "the page keeps its fields";
}

// The form is filled from the account's settings and locked. The test tries to type into it,
// changes to the other bound kind and checks that the request names that bound address.
TEST_F(PasswordDialogsTest, ChangeGoesToTheSignedInAccountOnly)
{
    // The answer has no token and no user, in contrast to the reset that signs in.
    service.reply(u"POST"_s, resetPassword, FakeReply::envelope(nullptr));
    UserSetBean settings;
    settings.pnumber = u"13800138000"_s;
    settings.email = u"ada@example.com"_s;
    settings.has_password = true;
    QFuture<std::optional<bool>> closed = showSetPwdDialog(settings);
    SetPwdPage *page = topPage<SetPwdPage>();
    ASSERT_NE(page, nullptr);
    PwdCodeForm *form = page->form();
    QLineEdit *number = form->phoneInput()->numberField()->field()->lineEdit();
    EXPECT_EQ(number->text(), u"13800138000"_s) << "the account's own number";
    EXPECT_TRUE(number->isReadOnly());
    EXPECT_FALSE(form->phoneInput()->regionButton()->isEnabled());
    // Real key presses back up the isReadOnly() check: the digits must not arrive in the field.
    QTest::keyClicks(number, u"999"_s);
    EXPECT_EQ(number->text(), u"13800138000"_s) << "no other account can be typed";

    ASSERT_NE(form->switchButton(), nullptr) << "both kinds bound: the switch shows";
    QTest::mouseClick(form->switchButton(), Qt::LeftButton);
    EXPECT_EQ(edit(form->emailInput())->text(), u"ada@example.com"_s);
    EXPECT_TRUE(edit(form->emailInput())->isReadOnly());
    QTest::mouseClick(form->codeInput()->sendButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return form->codeInput()->sendButton()->counting(); }));
    // The code is requested for the kind chosen by the switch, not for the phone number shown at
    // first.
    EXPECT_EQ(lastBody(sendCode).value("username", ""), "ada@example.com");
    EXPECT_EQ(lastBody(sendCode).value("type", ""), "RESET_PASSWD_VERIFY_CODE");

    QTest::keyClicks(edit(form->codeInput()->codeField()), u"4321"_s);
    EXPECT_EQ(confirm(form->passwordInput(), form->confirmationInput(), form->confirmButton(), resetPassword, u"changed9"_s,
                      u"changed9"_s),
              u"sent"_s);
    ASSERT_TRUE(waitFor([&] { return closed.isFinished(); }));
    // The future does finish, but with an empty optional, where the first password of an account
    // gives true.
    EXPECT_EQ(closed.result(), std::nullopt) << "a change closes without a result";
    EXPECT_EQ(toastText(), translate("success_set"));
    EXPECT_EQ(lastBody(resetPassword),
              Json({{"password", "changed9"}, {"username", "ada@example.com"}, {"code", "4321"}, {"category", "EMAIL"}}))
        << "no region, also the account's own address";
    EXPECT_TRUE(events.isEmpty()) << "the sign-in does not change";
}

// With one of the two settings empty the page has to open on the other, whichever that is, and
// offer no switch to an empty kind.
TEST_F(PasswordDialogsTest, ChangeOpensOnTheOneKindTheAccountHas)
{
    struct Row
    {
        const char *phone;
        const char *email;
        LoginType type;
    };
    const Row rows[] = {{"13800138000", "", LoginType::phone}, {"", "ada@example.com", LoginType::email}};
    for (const Row &row : rows) {
        UserSetBean settings;
        settings.pnumber = QString::fromUtf8(row.phone);
        settings.email = QString::fromUtf8(row.email);
        showSetPwdDialog(settings);
        SetPwdPage *page = topPage<SetPwdPage>();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->util()->type, row.type);
        EXPECT_EQ(page->form()->switchButton(), nullptr) << "one kind bound: no switch";
        // The account text is taken from the filled setting of the row: the number for the phone
        // row, the address for the e-mail row.
        EXPECT_EQ(page->util()->account.text(), QString::fromUtf8(row.type == LoginType::phone ? row.phone : row.email));
        dismissSetPwdDialog();
        // The closing has to be complete before the next row opens its dialog, so that topPage()
        // can't find the old one.
        ASSERT_TRUE(waitFor([&] { return !layer().isShowing(DialogTag::setPwd); }));
    }
}

// Three presses of the same button: one refused by the form, one refused by the service, one
// accepted. The dialog has to survive the first two.
TEST_F(PasswordDialogsTest, FirstPasswordOfTheAccountAnswersTrue)
{
    service.reply(u"POST"_s, setPassword, FakeReply::envelope(nullptr, 3, u"refused"_s));
    QFuture<std::optional<bool>> closed = showSetPwdSetDialog();
    SetPwdSetPage *page = topPage<SetPwdSetPage>();
    ASSERT_NE(page, nullptr);
    PwdSetForm *form = page->form();
    // "only letters" has 12 characters with its space, so its length fits and the missing digit
    // alone makes the form refuse it.
    EXPECT_EQ(confirm(form->passwordInput(), form->confirmationInput(), form->confirmButton(), setPassword, u"only letters"_s,
                      u"only letters"_s),
              translate("hint_pwd_hit"));
    EXPECT_EQ(confirm(form->passwordInput(), form->confirmationInput(), form->confirmButton(), setPassword, u"first1"_s,
                      u"first1"_s),
              u"sent"_s);
    ASSERT_TRUE(waitFor([&] { return !layer().loadingShowing(); }));
    EXPECT_TRUE(layer().isShowing(DialogTag::setPwdSet)) << "a refused set leaves the dialog open";

    // Takes the place of the refusal set at the start, so the next press succeeds.
    service.reply(u"POST"_s, setPassword, FakeReply::envelope(nullptr));
    // Pressed without typing again: the refused attempt kept both fields, and the body checked
    // below still holds "first1".
    QTest::mouseClick(form->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return closed.isFinished(); }));
    EXPECT_EQ(closed.result(), std::optional<bool>(true));
    EXPECT_EQ(toastText(), translate("success_set"));
    // The password is all that is sent; the request names no account and no code.
    EXPECT_EQ(lastBody(setPassword), Json({{"password", "first1"}}));
    // Waits for the exact list, so an additional event before it would fail the test as well.
    ASSERT_TRUE(waitFor([&] { return events == QStringList{u"UserSetUpdateEvent"_s}; }));
}

} // namespace
