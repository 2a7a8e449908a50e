#pragma once
// The sign-in dialog's first-password page, shown after a code sign-in created the account: set a
// password, or skip.

#include <QWidget>

class BWButton;
class LoginPwdUtil;
class PwdSetForm;

class LoginPwdSetPage : public QWidget
{
    Q_OBJECT

public:
    explicit LoginPwdSetPage(LoginPwdUtil *util, QWidget *parent = nullptr);

    PwdSetForm *form() const { return _form; }
    BWButton *skipButton() const { return _skip; }

private:
    PwdSetForm *_form;
    BWButton *_skip;
};
