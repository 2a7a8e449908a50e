#pragma once
// A framed text field of the sign-in forms.

#include "LoginFrame.h"
#include "LoginTextField.h"

class LoginInput : public LoginFrameBox
{
    Q_OBJECT

public:
    LoginInput(BWTextEditingController *controller, LoginTextFieldOptions options, QWidget *parent = nullptr);

    LoginTextField *textField() const { return _text; }

private:
    LoginTextField *_text;
};
