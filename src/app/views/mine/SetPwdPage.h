#pragma once
// The change-password dialog of a signed-in account that has a password: a new password confirmed
// by a code sent to the account's own phone number or e-mail address.

#include "UserBean.h"

#include <QWidget>

class PwdCodeForm;
class SetPwdUtil;

class SetPwdPage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int dialogWidth = 440;

    explicit SetPwdPage(const UserSetBean &settings, QWidget *parent = nullptr);
    ~SetPwdPage() override;

    SetPwdUtil *util() const { return _util; }
    PwdCodeForm *form() const { return _form; }

private:
    SetPwdUtil *_util;
    PwdCodeForm *_form;
};
