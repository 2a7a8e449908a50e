#pragma once
// The set-password dialog of a signed-in account without a password: a new password only.

#include <QWidget>

class PwdSetForm;
class SetPwdUtil;

class SetPwdSetPage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int dialogWidth = 440;

    explicit SetPwdSetPage(QWidget *parent = nullptr);
    ~SetPwdSetPage() override;

    SetPwdUtil *util() const { return _util; }
    PwdSetForm *form() const { return _form; }

private:
    SetPwdUtil *_util;
    PwdSetForm *_form;
};
