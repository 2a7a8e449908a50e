#pragma once
// The profile dialog's controller: the gender choices, the account's settings (phone, e-mail,
// whether a password is set) and every change of the profile, each sent through the profile
// change of the signed-in account. The dialog redraws from the held user after each answer.

#include "MenuBean.h"
#include "UserBean.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <functional>

class MineInfoUtil : public QObject
{
    Q_OBJECT

public:
    // The gender titles are translated once, here.
    explicit MineInfoUtil(QObject *parent = nullptr);

    void setRebuild(std::function<void()> rebuild) { _rebuild = std::move(rebuild); }
    const QList<MenuBean> &genders() const { return _genders; }
    const UserSetBean &settings() const { return _settings; }
    // True once the service answered with the settings, until a password dialog may have changed them.
    bool settingsLoaded() const { return _settingsLoaded; }

    void loadData();
    // The account's settings; a failed request keeps the held ones.
    void loadSettingData();

    void onAvatar();
    // Uploads the picture and makes it the avatar; false when either step failed.
    void uploadAvatar(const QByteArray &bytes, std::function<void(bool)> done);
    void onNick();
    void onGender();
    void onDate();
    void onArea();
    void onTrade();
    void onPwd();
    // Puts the account number on the clipboard.
    void onCopyId();

private:
    // Runs `then` once the list is fresh from the service, loading it under the loading view first.
    void whenLoaded(bool fresh, std::function<void(std::function<void()>)> load, std::function<void()> then);
    // `done` runs only while the dialog is open.
    std::function<void(bool)> whileOpen(std::function<void(bool)> done) const;
    void rebuild();

    QList<MenuBean> _genders;
    UserSetBean _settings;
    bool _settingsLoaded = false;
    std::function<void()> _rebuild;
};
