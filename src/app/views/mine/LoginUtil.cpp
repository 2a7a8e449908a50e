/*
 * Holds the state of the sign-in dialog and runs the sign-in. A change of page or tab first sets
 * the new state, then empties the fields and ends the countdown, and only then updates the view,
 * so the view never shows old input under a new form. onLogin() checks the input and sends the
 * request through login(); success leads to the first-password page for a new user and closes the
 * dialog for others.
 */
#include "LoginUtil.h"

#include "ContextGuard.h"
#include "Dialogs.h"
#include "LoadingAnswer.h"

LoginUtil::LoginUtil(QObject *parent)
    : LoginFormUtil(LoginType::email, LoginCodeType::LOGIN_VERIFY_CODE, parent)
{
}

void LoginUtil::clearFields()
{
    account.clear();
    code.clear();
    password.clear();
}

void LoginUtil::changeUI(LoginUI shown)
{
    page = shown;
    clearFields();
    countDownStop();
    updateUI();
}

void LoginUtil::changeType(LoginType shown)
{
    // The code tab comes back to the kind of account shown before the password tab, also after the
    // password tab was tapped again.
    if (type != LoginType::pwd)
        previousType = type;
    // For example, going from email to pwd stores email, and a second tap on pwd leaves it stored.
    type = shown;
    clearFields();
    countDownStop();
    updateUI();
}

void LoginUtil::onAgree()
{
    agreed = !agreed;
    updateUI();
}

// Reports the first failed check only. The address format is checked for e-mail codes alone; the
// password tab needs just a filled account and password.
void LoginUtil::onLogin()
{
    if (!agreed)
        return toast("dialog_login_agree");
    if (account.text().isEmpty())
        return toast("hint_login_user");
    if (type == LoginType::pwd && password.text().isEmpty())
        return toast("hint_login_pwd");
    if (type == LoginType::email && !UserUtil::isEmail(account.text()))
        return toast("dialog_login_email");
    if (type != LoginType::pwd && code.text().isEmpty())
        return toast("hint_code");
    underLoadingView([this](std::function<void(bool)> done) { login(std::move(done)); },
                     guardedBy(this, std::function<void(bool)>([this](bool signedIn) {
                         if (!signedIn)
                             return;
                         // A new account keeps the dialog open for its first password, without the
                         // success message.
                         if (UserUtil::current().profile.new_user_flag) {
                             changeUI(LoginUI::pwd_set);
                             return;
                         }
                         toast("success_login");
                         dismissLoginDialog();
                     })));
}

void LoginUtil::login(std::function<void(bool)> done)
{
    const bool codeLogin = type != LoginType::pwd;
    // A sign-in the service accepted is stored and announced even when the dialog has gone.
    UserUtil::login(code.text(), codeLogin, type == LoginType::email, password.text(), region, account.text(), nullptr,
                    [account = account.text(), type = type, done = std::move(done)](bool signedIn) {
                        if (signedIn)
                            announceSignIn(account, type);
                        done(signedIn);
                    });
}
