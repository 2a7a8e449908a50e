#pragma once
// The account pop-up of the home tab's user card: who is signed in, the way to the profile, and
// signing out, which first settles every unsaved editor tab, then asks, closes the tabs, ends the
// sign-in, deletes the local templates and print records and opens the sign-in dialog.

#include <QWidget>

#include <functional>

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
    // Ends the sign-in and, for an account that is no guest, deletes the local templates and print
    // records; `done` hears whether the sign-in ended.
    static void clearData(std::function<void(bool)> done);

private:
    BWNetworkImage *_avatar;
    QLabel *_nickname;
    QLabel *_accountNumber;
    BWButton *_info;
    BWButton *_logout;
};
