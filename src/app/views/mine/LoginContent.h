#pragma once
// The sign-in page of the sign-in dialog: the two tabs (verification code, password), the fields
// of the current kind of account (phone, e-mail, or account and password), the sign-in button and
// the agreement.

#include <QWidget>

class BWButton;
class LoginAgreement;
class LoginCodeInput;
class LoginInput;
class LoginPhoneInput;
class LoginTitleBar;
class LoginUtil;
class QStackedWidget;

class LoginContent : public QWidget
{
    Q_OBJECT

public:
    // `selectedTab` is the dialog's state of the selected tab.
    LoginContent(LoginUtil *util, int *selectedTab, QWidget *parent = nullptr);

    void refresh();
    void onTab(int index);

    LoginTitleBar *titleBar() const { return _titleBar; }
    LoginPhoneInput *phoneInput() const { return _phone; }
    LoginInput *emailInput() const { return _email; }
    LoginInput *pwdAccountInput() const { return _pwdAccount; }
    LoginInput *passwordInput() const { return _password; }
    LoginCodeInput *codeInput() const { return _code; }
    BWButton *switchButton() const;
    BWButton *forgetButton() const { return _forget; }
    BWButton *loginButton() const { return _login; }
    LoginAgreement *agreement() const { return _agreement; }

private:
    LoginUtil *_util;
    int *_selectedTab;
    LoginTitleBar *_titleBar;
    QStackedWidget *_accounts;
    QStackedWidget *_seconds;
    QStackedWidget *_links;
    LoginPhoneInput *_phone;
    LoginInput *_email;
    LoginInput *_pwdAccount;
    LoginCodeInput *_code;
    LoginInput *_password;
    BWButton *_toEmail;
    BWButton *_toPhone;
    BWButton *_forget;
    BWButton *_login;
    LoginAgreement *_agreement;
};
