#pragma once
// The customer-service pop-up of the pages' title bars: the application's name and the support
// telephone number and e-mail address, each copied by a tap.

#include <QWidget>

class MineContactCell;

class CustomerServiceDialog : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize dialogSize{440, 242};

    explicit CustomerServiceDialog(QWidget *parent = nullptr);

    MineContactCell *phoneCell() const { return _phone; }
    MineContactCell *emailCell() const { return _email; }

private:
    MineContactCell *_phone;
    MineContactCell *_email;
};
