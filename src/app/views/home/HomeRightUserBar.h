#pragma once
// The user card of the home tab's right column: avatar, name and account line of the signed-in
// user, or the invitation to sign in. A tap anywhere on it calls `onInfo` with the avatar.

#include <QWidget>

#include <functional>

class QLabel;

class HomeRightUserBar : public QWidget
{
    Q_OBJECT

public:
    explicit HomeRightUserBar(std::function<void(QWidget *avatar)> onInfo, QWidget *parent = nullptr);

    QWidget *avatar() const { return m_avatar; }
    QLabel *nameLabel() const { return m_name; }
    QLabel *accountLabel() const { return m_account; }

private:
    QWidget *m_avatar;
    QLabel *m_name;
    QLabel *m_account;
};
