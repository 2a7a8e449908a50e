#pragma once
// The account pop-up of the home tab's user card: who is signed in, the way to the profile, and
// signing out, which first settles every unsaved editor tab, then asks, ends the sign-in, closes the
// tabs, deletes the local data and opens the sign-in dialog.

#include <QWidget>

class BWButton;
class BWNetworkImage;
class QLabel;

class MineInfoDialog : public QWidget
{
    Q_OBJECT

public:
    static constexpr int dialogWidth = 320;

    explicit MineInfoDialog(QWidget *parent = nullptr);

    BWNetworkImage *avatar() const { return _avatar; }
    QLabel *nickname() const { return _nickname; }
    QLabel *accountNumber() const { return _accountNumber; }
    BWButton *infoButton() const { return _info; }
    BWButton *logoutButton() const { return _logout; }

    // Closes the pop-up, then opens the profile.
    static void onInfo();
    // Closes the pop-up, then the sign-out walk.
    static void onLogout();
    // After the sign-in ended: forgets the cached profile and, for an account that was no guest,
    // deletes the local templates and print records. False when any of it stayed.
    static bool clearData(bool guest);

private:
    BWNetworkImage *_avatar;
    QLabel *_nickname;
    QLabel *_accountNumber;
    BWButton *_info;
    BWButton *_logout;
};
