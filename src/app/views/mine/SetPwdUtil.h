#pragma once
// The controller of the password change dialogs of a signed-in account. The account a code goes to
// is the signed-in one: its phone number or e-mail address as the account settings give them,
// never typed, so a change can reach no other account.

#include "PwdFormUtil.h"
#include "UserBean.h"

class SetPwdUtil : public PwdFormUtil
{
    Q_OBJECT

public:
    explicit SetPwdUtil(const UserSetBean &settings, QObject *parent = nullptr);

    bool hasPhone() const { return !_settings.pnumber.isEmpty(); }
    bool hasEmail() const { return !_settings.email.isEmpty(); }

    // Phone and e-mail swap, each with its bound account.
    void changeType();
    void onPwd();
    void onPwdSet();

private:
    void takeAccount();

    UserSetBean _settings;
};
