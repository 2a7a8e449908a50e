/*
 * Shows the user's basic data, with a link or button beside each item that can be changed or
 * copied. The constructor builds the rows once with empty values, and refresh() fills them from
 * currentUser(), so the owner calls refresh() again after the profile has changed. The clicks go
 * to the callbacks in MineInfoLeftActions; nothing is edited here. The avatar alone is rebuilt
 * instead of updated, and only when its address differs from the one on show.
 */
#include "MineInfoLeftBar.h"

#include "AppTranslation.h"
#include "AppUtil.h"
#include "MineInfoLine.h"
#include "MineInfoParts.h"
#include "UserUtil.h"
#include "design/BWButton.h"
#include "design/BWCircleBorder.h"
#include "design/BWClick.h"
#include "design/BWNetworkImage.h"
#include "design/RetireWidget.h"
#include "fluent/FluentOneLineText.h"
#include "theme/AppTheme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int avatarSide = 44;

// The camera mark over a darkened avatar, telling that a click changes it.
QPixmap avatarCover()
{
    QPixmap cover(avatarSide, avatarSide);
    // A new QPixmap holds undefined pixels, so it is cleared before anything half transparent is
    // painted on it.
    cover.fill(Qt::transparent);
    QPainter painter(&cover);
    painter.setRenderHint(QPainter::Antialiasing);
    // An alpha of 51 out of 255 is black at 20 percent, so the avatar still shows through.
    painter.fillRect(cover.rect(), QColor(0, 0, 0, 51));
    const QPixmap mark = assetPixmap(mipmap(QStringLiteral("mine_info_avater.png")))
                             .scaled(20, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Centres the mark by its real size, as keeping the aspect ratio may leave one side under 20.
    // A square mark lands at (44 - 20) / 2 = 12 on both axes.
    painter.drawPixmap((avatarSide - mark.width()) / 2, (avatarSide - mark.height()) / 2, mark);
    return cover;
}

// A row: its title above its value (followed, 3 pixels on, by `afterValue` when given), and the
// link at the right end when given.
QWidget *infoRow(const QString &title, FluentOneLineText *&value, QWidget *link, QWidget *parent, QWidget *afterValue = nullptr)
{
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(6);
    texts->addStretch(1);
    texts->addWidget(MineInfoParts::title(title, row));
    value = MineInfoParts::value(row);
    auto *valueLine = new QHBoxLayout;
    valueLine->setSpacing(3);
    valueLine->addWidget(value);
    if (afterValue) {
        // The widget was made with the whole bar as its parent; it moves to the row, whose layout
        // places it.
        afterValue->setParent(row);
        valueLine->addWidget(afterValue);
        // The stretch keeps the added widget close behind the text. Without such a widget there is
        // no stretch, and the value may use the full width.
        valueLine->addStretch(1);
    }
    texts->addLayout(valueLine);
    texts->addStretch(1);
    line->addLayout(texts, 1);
    if (link) {
        link->setParent(row);
        line->addWidget(link, 0, Qt::AlignVCenter);
    }
    return row;
}

} // namespace

MineInfoLeftBar::MineInfoLeftBar(MineInfoLeftActions actions, QWidget *parent)
    : QWidget(parent)
    , _actions(std::move(actions))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(MineInfoParts::title(translate("mine_basic_info"), this));
    column->addSpacing(20);

    auto *head = new QHBoxLayout;
    head->setSpacing(12);
    _avatarSlot = new QHBoxLayout;
    _avatarSlot->setContentsMargins(0, 0, 0, 0);
    head->addLayout(_avatarSlot);
    auto *nickTexts = new QVBoxLayout;
    nickTexts->setSpacing(4);
    nickTexts->addWidget(MineInfoParts::title(translate("mine_nick"), this));
    _nickname = MineInfoParts::value(this);
    nickTexts->addWidget(_nickname);
    head->addLayout(nickTexts, 1);
    _nickLink = MineInfoParts::link(translate("generic_edit"), _actions.nick, this);
    head->addWidget(_nickLink, 0, Qt::AlignVCenter);
    column->addLayout(head);
    column->addSpacing(20);
    column->addWidget(new MineInfoLine(Qt::Horizontal, this));

    BWButtonOptions copy;
    // Taken from the member, because the `actions` parameter was moved from in the initializer
    // list. The same holds for the links below.
    copy.onPressed = _actions.copyId;
    copy.icon = assetPixmap(mipmap(QStringLiteral("mine_info_copy.png"))).scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    copy.cursor = Qt::PointingHandCursor;
    _copy = new BWButton(std::move(copy), this);
    _genderLink = MineInfoParts::link(translate("generic_modify"), _actions.gender, this);
    _dateLink = MineInfoParts::link(translate("generic_modify"), _actions.date, this);
    _areaLink = MineInfoParts::link(translate("generic_setting"), _actions.area, this);
    _tradeLink = MineInfoParts::link(translate("generic_setting"), _actions.trade, this);
    // Building this list also sets _id, _gender, _birthday, _area and _industry, which refresh()
    // uses without a check.
    const QList<QWidget *> rows{infoRow(translate("mine_VLID"), _id, nullptr, this, _copy),
                                infoRow(translate("mine_gender"), _gender, _genderLink, this),
                                infoRow(translate("mine_birthday"), _birthday, _dateLink, this),
                                infoRow(translate("mine_country_area"), _area, _areaLink, this),
                                infoRow(translate("mine_industry"), _industry, _tradeLink, this)};
    // A line goes before each row but the first, so 5 rows get 4 lines. The equal stretch shares
    // the spare height among the rows, while the lines keep theirs.
    for (int index = 0; index < rows.size(); ++index) {
        if (index > 0)
            column->addWidget(new MineInfoLine(Qt::Horizontal, this));
        column->addWidget(rows[index], 1);
    }
    // Must come last, when the value labels and the avatar's slot exist.
    refresh();
}

// Skipping an unchanged address spares a new load and a flicker at each refresh. The test of
// _avatar lets the first call build the picture even when the user has no avatar and the address
// is empty.
void MineInfoLeftBar::showAvatar(const QString &address)
{
    if (_avatar && address == _avatarAddress)
        return;
    _avatarAddress = address;
    if (_avatar) {
        _avatarSlot->removeWidget(_avatar);
        retireWidget(_avatar);
    }
    auto *content = new QWidget;
    content->setFixedSize(avatarSide, avatarSide);
    const QPixmap fallback = assetPixmap(mipmap(QStringLiteral("mine_user.png")));
    auto *picture = new BWNetworkImage({.url = address, .width = avatarSide, .height = avatarSide, .errorImage = fallback,
                                        .placeholder = fallback},
                                       content);
    picture->setGeometry(0, 0, avatarSide, avatarSide);
    // Created after the picture and with the same parent, so it lies above it; both have the same
    // fixed geometry because the content has no layout.
    auto *cover = new QLabel(content);
    cover->setPixmap(avatarCover());
    cover->setGeometry(0, 0, avatarSide, avatarSide);
    // The radius is 44 / 2.0 + 1 = 23, one more than the picture's own. The click area below uses
    // the same value, so its rounding follows the frame.
    auto *frame = new BWCircleBorder(content, 1, avatarSide / 2.0 + 1, QColor::fromRgba(0xFFE4E7ED), Qt::white);
    _avatar = new BWClick(frame, _actions.avatar, BWClickOptions{.borderRadius = avatarSide / 2.0 + 1}, this);
    _avatar->setCursor(Qt::PointingHandCursor);
    _avatarSlot->addWidget(_avatar);
}

// Reads the user afresh on each call and keeps no copy, so calling it again is harmless. The area
// is stored in the profile in a form that needs the table from AppUtil::all_area() to give a name.
void MineInfoLeftBar::refresh()
{
    const UserBean &user = currentUser();
    const UserProfileBean &profile = user.profile;
    showAvatar(profile.avatar);
    _nickname->setText(profile.nickname);
    _id->setText(user.id);
    _gender->setText(profile.gender_name());
    MineInfoParts::setValue(_birthday, profile.birthday);
    MineInfoParts::setValue(_area, profile.area_name(AppUtil::all_area()));
    MineInfoParts::setValue(_industry, profile.industry_name);
}
