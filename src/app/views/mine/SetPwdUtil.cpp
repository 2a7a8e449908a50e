/*
 * Runs the password dialogs of a signed-in account. A change passes a chain of field checks, then
 * a request under the loading view, and closes the dialog only on success. Setting a password goes
 * through the inherited setPassword instead, then fires an update event and closes its own dialog.
 */
#include "SetPwdUtil.h"

#include "AppEvents.h"
#include "ContextGuard.h"
#include "Dialogs.h"
#include "EventBus.h"
#include "LoadingAnswer.h"
#include "NetClient.h"
#include "ServiceApi.h"

SetPwdUtil::SetPwdUtil(const UserSetBean &settings, QObject *parent)
    : PwdFormUtil(parent)
    , _settings(settings)
{
    // The type is settled before takeAccount, which picks the account text by it.
    if (!hasPhone())
        type = LoginType::email;
    // The bound number's region, where the account names one.
    if (!UserUtil::current().pregion.isEmpty())
        region = UserUtil::current().pregion;
    takeAccount();
}

void SetPwdUtil::takeAccount()
{
    account.setText(type == LoginType::phone ? _settings.pnumber : _settings.email);
}

void SetPwdUtil::changeType()
{
    PwdFormUtil::changeType();
    takeAccount();
    updateUI();
}

void SetPwdUtil::onPwd()
{
    // The checks run in order and the first that fails shows its toast and ends the call, so
    // nothing is sent.
    if (account.text().isEmpty())
        return toast("hint_login_user");
    if (type == LoginType::email && !UserUtil::isEmail(account.text()))
        return toast("dialog_login_email");
    if (code.text().isEmpty())
        return toast("hint_code");
    if (const char *fault = newPasswordFault())
        return toast(fault);
    underLoadingView(
        [request = ServiceApi::changePassword(newPassword.text(), account.text(), code.text(), type == LoginType::email)](
            std::function<void(bool)> done) {
            netClient().sendEnvelope(request, nullptr, [done = std::move(done)](std::optional<NetResponse> reply) {
                // No reply at all and a reply with a non-zero err both count as failure.
                done(reply && reply->err == 0);
            });
        },
        guardedBy(this, std::function<void(bool)>([](bool changed) {
            // After a failed change the dialog stays open for another try.
            if (!changed)
                return;
            toast("success_set");
            dismissSetPwdDialog();
        })));
}

void SetPwdUtil::onPwdSet()
{
    setPassword([] {
        eventBus().fire(UserSetUpdateEvent{});
        dismissSetPwdSetDialog();
    });
}
