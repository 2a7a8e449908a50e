#pragma once
// The controller of the sign-in dialog's password pages: the forgotten password, reset by a code
// and signing the user in, and the first password of a new account.

#include "PwdFormUtil.h"

class LoginUtil;

class LoginPwdUtil : public PwdFormUtil
{
    Q_OBJECT

public:
    explicit LoginPwdUtil(LoginUtil *login, QObject *parent = nullptr);

    LoginUtil *login() const { return _login; }

    void onPwd();
    void onPwdSet();

private:
    LoginUtil *_login;
};
