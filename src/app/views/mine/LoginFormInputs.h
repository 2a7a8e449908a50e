#pragma once
// The fields of a sign-in or password form bound to its controller: each edits one of its texts,
// and every change of text rebuilds the form.

#include <QString>

class BWTextEditingController;
class LoginCodeInput;
class LoginFormUtil;
class LoginInput;
class LoginPhoneInput;

LoginInput *formInput(LoginFormUtil *util, BWTextEditingController *text, const QString &hint, bool obscure = false);
// The account as a phone number in the form's region, which its region button changes.
LoginPhoneInput *formPhoneInput(LoginFormUtil *util);
// The code and the button that sends it.
LoginCodeInput *formCodeInput(LoginFormUtil *util);
