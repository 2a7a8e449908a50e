/*
 * Holds the password forms' input and checks it before a request is made. setPassword() stops with
 * a toast at the first fault; otherwise it sends the new password alone, as the confirmation is
 * only compared here.
 */
#include "PwdFormUtil.h"

#include "ContextGuard.h"
#include "LoadingAnswer.h"
#include "NetClient.h"
#include "ServiceApi.h"
#include "StringUtil.h"

PwdFormUtil::PwdFormUtil(QObject *parent)
    : LoginFormUtil(LoginType::phone, LoginCodeType::RESET_PASSWD_VERIFY_CODE, parent)
{
}

void PwdFormUtil::clearFields()
{
    account.clear();
    code.clear();
    newPassword.clear();
    confirmation.clear();
}

// Input and countdown belong to the old kind of account, so both are reset. updateUI() comes last
// so that the views see the finished state.
void PwdFormUtil::changeType()
{
    type = type == LoginType::phone ? LoginType::email : LoginType::phone;
    clearFields();
    countDownStop();
    updateUI();
}

// The order decides the message: with both fields empty, the new password is asked for first.
const char *PwdFormUtil::newPasswordFault() const
{
    if (newPassword.text().isEmpty())
        return "hint_login_pwd";
    if (!StringUtil::isPwd(newPassword.text()))
        return "hint_pwd_hit";
    if (confirmation.text().isEmpty())
        return "hint_login_pwd2";
    if (confirmation.text() != newPassword.text())
        return "dialog_login_pwd";
    return nullptr;
}

void PwdFormUtil::setPassword(std::function<void()> onSet)
{
    if (const char *fault = newPasswordFault())
        return toast(fault);
    underLoadingView(
        [password = newPassword.text()](std::function<void(bool)> done) {
            netClient().sendEnvelope(ServiceApi::setPassword(password), nullptr,
                                     [done = std::move(done)](std::optional<NetResponse> reply) {
                                         // A missing reply and a non-zero err both count as
                                         // failure.
                                         done(reply && reply->err == 0);
                                     });
        },
        guardedBy(this, std::function<void(bool)>([onSet = std::move(onSet)](bool set) {
            if (!set)
                return;
            toast("success_set");
            onSet();
        })));
}
