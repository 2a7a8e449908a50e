#pragma once
// The form of a password reset or change confirmed by a code: the account (phone or e-mail), the
// code, the new password and its confirmation, the confirm button and the switch between phone
// and e-mail.

#include <QWidget>

#include <functional>

class BWButton;
class LoginCodeInput;
class LoginInput;
class LoginPhoneInput;
class PwdFormUtil;
class QStackedWidget;

struct PwdCodeFormOptions
{
    QString confirmText;
    std::function<void()> onConfirm;
    std::function<void()> onSwitch;
    bool showSwitch = true;
    // The account is the signed-in one's: shown, not typed.
    bool accountFixed = false;
};

class PwdCodeForm : public QWidget
{
    Q_OBJECT

public:
    PwdCodeForm(PwdFormUtil *util, PwdCodeFormOptions options, QWidget *parent = nullptr);

    void refresh();

    LoginPhoneInput *phoneInput() const { return _phone; }
    LoginInput *emailInput() const { return _email; }
    LoginCodeInput *codeInput() const { return _code; }
    LoginInput *passwordInput() const { return _password; }
    LoginInput *confirmationInput() const { return _confirmation; }
    BWButton *confirmButton() const { return _confirm; }
    // Null when the form has no switch.
    BWButton *switchButton() const;

private:
    PwdFormUtil *_util;
    QStackedWidget *_accounts;
    LoginPhoneInput *_phone;
    LoginInput *_email;
    LoginCodeInput *_code;
    LoginInput *_password;
    LoginInput *_confirmation;
    BWButton *_confirm;
    QStackedWidget *_switches = nullptr;
    BWButton *_toEmail = nullptr;
    BWButton *_toPhone = nullptr;
};
