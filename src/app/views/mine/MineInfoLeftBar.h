#pragma once
// The profile's basic information: the avatar with the nickname, then the account number, gender,
// birthday, area and industry, each with the link that changes it. It shows the held user as it is
// when refresh() runs.

#include <QWidget>

#include <functional>

class BWButton;
class FluentOneLineText;
class QHBoxLayout;

struct MineInfoLeftActions
{
    std::function<void()> avatar;
    std::function<void()> nick;
    std::function<void()> copyId;
    std::function<void()> gender;
    std::function<void()> date;
    std::function<void()> area;
    std::function<void()> trade;
};

class MineInfoLeftBar : public QWidget
{
    Q_OBJECT

public:
    explicit MineInfoLeftBar(MineInfoLeftActions actions, QWidget *parent = nullptr);

    void refresh();

    QWidget *avatar() const { return _avatar; }
    FluentOneLineText *nickname() const { return _nickname; }
    FluentOneLineText *accountNumber() const { return _id; }
    FluentOneLineText *gender() const { return _gender; }
    FluentOneLineText *birthday() const { return _birthday; }
    FluentOneLineText *area() const { return _area; }
    FluentOneLineText *industry() const { return _industry; }
    BWButton *nickLink() const { return _nickLink; }
    BWButton *copyButton() const { return _copy; }
    BWButton *genderLink() const { return _genderLink; }
    BWButton *dateLink() const { return _dateLink; }
    BWButton *areaLink() const { return _areaLink; }
    BWButton *tradeLink() const { return _tradeLink; }

private:
    void showAvatar(const QString &address);

    MineInfoLeftActions _actions;
    QHBoxLayout *_avatarSlot;
    QWidget *_avatar = nullptr;
    QString _avatarAddress;
    FluentOneLineText *_nickname;
    FluentOneLineText *_id;
    FluentOneLineText *_gender;
    FluentOneLineText *_birthday;
    FluentOneLineText *_area;
    FluentOneLineText *_industry;
    BWButton *_nickLink;
    BWButton *_copy;
    BWButton *_genderLink;
    BWButton *_dateLink;
    BWButton *_areaLink;
    BWButton *_tradeLink;
};
