#pragma once
// The profile's account information: phone number, e-mail address and password, from the
// account's settings; the password row's link sets or changes the password.

#include <QWidget>

#include <functional>

class BWButton;
class FluentOneLineText;
struct UserSetBean;

class MineInfoRightBar : public QWidget
{
    Q_OBJECT

public:
    explicit MineInfoRightBar(std::function<void()> onPwd, QWidget *parent = nullptr);

    // `loaded`: the settings are the service's answer, not the empty ones held before it came.
    void refresh(const UserSetBean &settings, bool loaded);

    FluentOneLineText *phone() const { return _phone; }
    FluentOneLineText *email() const { return _email; }
    FluentOneLineText *password() const { return _password; }
    // The link shown: "modify" with a password, "set" without.
    BWButton *passwordLink() const;

private:
    FluentOneLineText *_phone;
    FluentOneLineText *_email;
    FluentOneLineText *_password;
    BWButton *_modifyLink;
    BWButton *_setLink;
};
