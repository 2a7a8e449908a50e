/*
 * Checks the reset form and sends the request, keeping two results apart: storing the sign-in,
 * which depends only on copied values, and closing the dialog, which is guarded by this
 * controller.
 */
#include "LoginPwdUtil.h"

#include "ContextGuard.h"
#include "Dialogs.h"
#include "LoadingAnswer.h"

LoginPwdUtil::LoginPwdUtil(LoginUtil *login, QObject *parent)
    : PwdFormUtil(parent)
    , _login(login)
{
}

void LoginPwdUtil::onPwd()
{
    if (account.text().isEmpty())
        return toast("hint_login_user");
    if (code.text().isEmpty())
        return toast("hint_code");
    if (const char *fault = newPasswordFault())
        return toast(fault);
    // The field texts are copied into the request, so later edits or a closed dialog do not change
    // what is sent or announced.
    underLoadingView(
        [code = code.text(), email = type == LoginType::email, password = newPassword.text(), region = region,
         account = account.text()](std::function<void(bool)> done) {
            // A reset the service accepted signs the user in even when the dialog has gone.
            UserUtil::loginResetPwd(code, email, password, region, account, nullptr, [account, done](bool signedIn) {
                // No kind of sign-in is given, since a reset is none of the tabs; only the account
                // is passed on.
                if (signedIn)
                    announceSignIn(account, std::nullopt);
                done(signedIn);
            });
        },
        guardedBy(this, std::function<void(bool)>([](bool signedIn) {
            if (!signedIn)
                return;
            toast("success_login");
            dismissLoginDialog();
        })));
}

void LoginPwdUtil::onPwdSet()
{
    setPassword([] { dismissLoginDialog(); });
}
