#pragma once
// The sign-in dialog's forgotten-password page: a new password confirmed by a code sent to the
// account's phone or e-mail address; success signs the user in.

#include <QWidget>

class LoginPwdUtil;
class LoginTitleBar;
class PwdCodeForm;

class LoginPwdPage : public QWidget
{
    Q_OBJECT

public:
    explicit LoginPwdPage(LoginPwdUtil *util, QWidget *parent = nullptr);

    void refresh();
    LoginTitleBar *titleBar() const { return _titleBar; }
    PwdCodeForm *form() const { return _form; }

private:
    LoginTitleBar *_titleBar;
    PwdCodeForm *_form;
};
