/*
 * Makes fields whose callbacks hold the form's controller as a plain pointer, so the controller
 * must outlive them.
 */
#include "LoginFormInputs.h"

#include "LoginCodeInput.h"
#include "LoginFormUtil.h"
#include "LoginInput.h"
#include "LoginPhoneInput.h"

namespace {

// The new text is ignored, as the field edits the controller's own text object.
std::function<void(const QString &)> rebuildOf(LoginFormUtil *util)
{
    return [util](const QString &) { util->updateUI(); };
}

} // namespace

LoginInput *formInput(LoginFormUtil *util, BWTextEditingController *text, const QString &hint, bool obscure)
{
    LoginTextFieldOptions options;
    options.hint = hint;
    options.obscure = obscure;
    options.onChanged = rebuildOf(util);
    return new LoginInput(text, std::move(options));
}

LoginPhoneInput *formPhoneInput(LoginFormUtil *util)
{
    // The region is passed as a function, so the field can read the current one, not a copy from
    // its creation.
    return new LoginPhoneInput([util] { return util->region; }, &util->account, rebuildOf(util),
                               [util](const QString &code) { util->onRegion(code); });
}

LoginCodeInput *formCodeInput(LoginFormUtil *util)
{
    return new LoginCodeInput(&util->code, &util->countdown,
                              {rebuildOf(util), [util] { util->onSendCode(); }, [util] { util->countDownFinish(); }});
}
