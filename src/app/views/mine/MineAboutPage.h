#pragma once
// The about dialog: the application's name and slogan, its version with an update check, the
// support contacts, the service-support lines and the two agreement links. A long press on the
// logo opens the hidden choice of the service address.

#include <QWidget>

class BWButton;
class MineContactCell;
class QLabel;

class MineAboutPage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int dialogWidth = 480;
    static constexpr int longPressMs = 500;

    explicit MineAboutPage(QWidget *parent = nullptr);

    QWidget *logo() const { return _logo; }
    QLabel *versionLabel() const { return _version; }
    BWButton *updateButton() const { return _update; }
    MineContactCell *phoneCell() const { return _phone; }
    MineContactCell *emailCell() const { return _email; }
    BWButton *privacyLink() const { return _privacy; }
    BWButton *agreementLink() const { return _agreement; }

    // An agreement's link text: the key's text without its "《" and "》".
    static QString linkText(const char *key);

private:
    QWidget *_logo;
    QLabel *_version;
    BWButton *_update;
    MineContactCell *_phone;
    MineContactCell *_email;
    BWButton *_privacy;
    BWButton *_agreement;
};
