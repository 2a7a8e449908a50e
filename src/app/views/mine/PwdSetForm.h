#pragma once
// The form of a first password: the new password, its confirmation and the confirm button.

#include <QWidget>

#include <functional>

class BWButton;
class LoginInput;
class PwdFormUtil;

class PwdSetForm : public QWidget
{
    Q_OBJECT

public:
    PwdSetForm(PwdFormUtil *util, std::function<void()> onConfirm, QWidget *parent = nullptr);

    LoginInput *passwordInput() const { return _password; }
    LoginInput *confirmationInput() const { return _confirmation; }
    BWButton *confirmButton() const { return _confirm; }

private:
    LoginInput *_password;
    LoginInput *_confirmation;
    BWButton *_confirm;
};
