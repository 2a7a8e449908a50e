#pragma once
// The password forms' controller: the forgotten password and first password pages of the sign-in
// dialog and the password change dialogs. Adds the new password and its confirmation to the
// account and code fields; a code confirms a reset or change.

#include "LoginFormUtil.h"

class PwdFormUtil : public LoginFormUtil
{
    Q_OBJECT

public:
    explicit PwdFormUtil(QObject *parent = nullptr);

    BWTextEditingController newPassword;
    BWTextEditingController confirmation;

    // Phone and e-mail swap.
    void changeType();
    // The first failing check of the new password and its confirmation, as a text key; null when
    // they pass.
    const char *newPasswordFault() const;

protected:
    void clearFields();
    // The checks of the new password, then its request under the loading view; `onSet` runs once
    // the service took it.
    void setPassword(std::function<void()> onSet);
};
