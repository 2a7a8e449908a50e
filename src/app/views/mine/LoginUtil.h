#pragma once
// The sign-in page's controller, one per opening of the sign-in dialog: which page and kind of
// account show, the fields, the agreement, and signing in by code or by password.

#include "LoginFormUtil.h"

// The page the sign-in dialog shows.
enum class LoginUI { login, pwd, pwd_set };

class LoginUtil : public LoginFormUtil
{
    Q_OBJECT

public:
    explicit LoginUtil(QObject *parent = nullptr);

    LoginUI page = LoginUI::login;
    LoginType previousType = LoginType::email;
    BWTextEditingController password;
    bool agreed = false;

    void changeUI(LoginUI page);
    void changeType(LoginType type);
    void onAgree();
    void onLogin();

private:
    void clearFields();
    void login(std::function<void(bool)> done);
};
