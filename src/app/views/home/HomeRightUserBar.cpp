/*
 * Builds a user card from the sign-in state at construction and makes the whole of it clickable.
 * With nobody signed in it shows the placeholder, the sign-in text and an empty account line. A
 * guest gets their avatar and id but still the sign-in text as name; an account gets avatar,
 * nickname and id. Nothing here follows later changes, so a new state needs a new card.
 */
#include "HomeRightUserBar.h"

#include "AppTranslation.h"
#include "PreviewIcons.h"
#include "UserUtil.h"
#include "design/BWCircleBorder.h"
#include "design/BWClick.h"
#include "design/BWNetworkImage.h"
#include "design/BWPalette.h"
#include "design/BWTextStyle.h"
#include "theme/AppTheme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int userAvatarSide = 60;
constexpr QRgb ringColor = 0xFFE4E5E8;

// The account line under the name: empty when nobody is signed in.
QString accountLine(bool guest)
{
    if (!UserUtil::isLogin())
        return {};
    // A reference into the shared current user, used before the function returns and not kept.
    const QString &id = UserUtil::current().id;
    if (guest)
        return translate("generic_tourists") + u' ' + id;
    return translate("mine_VLID") + u'：' + id;
}

} // namespace

HomeRightUserBar::HomeRightUserBar(std::function<void(QWidget *)> onInfo, QWidget *parent)
    : QWidget(parent)
{
    const bool signedIn = UserUtil::isLogin();
    // The guest test counts only while somebody is signed in, so the two flags leave just the
    // three states.
    const bool guest = signedIn && UserUtil::isGuestLogin();
    const UserBean &user = UserUtil::current();

    BWNetworkImageOptions picture;
    // With nobody signed in the address stays empty, whatever the current user still holds.
    picture.url = signedIn ? user.profile.avatar : QString();
    picture.width = userAvatarSide;
    picture.height = userAvatarSide;
    picture.placeholder = previewIcon(QStringLiteral("mine_user.png"), userAvatarSide);
    picture.errorImage = picture.placeholder;
    auto *image = new BWNetworkImage(picture);
    // 60 pixels of picture and 2 on each side make the 64 set below, and 32 is half of that; the
    // numbers have to change together.
    m_avatar = new BWCircleBorder(image, 2, 32, QColor::fromRgba(ringColor), Qt::white);
    m_avatar->setFixedSize(64, 64);

    m_name = plainLabel(signedIn && !guest ? user.profile.nickname : translate("mine_to_login"),
                        BWTextStyle{16, QFont::DemiBold, BWPalette::color(BWPalette::titleText)});
    m_name->setAlignment(Qt::AlignCenter);
    m_account = plainLabel(accountLine(guest), BWTextStyle{12, QFont::Normal, AppColor::homeLesserText});
    m_account->setAlignment(Qt::AlignCenter);

    auto *card = new QWidget;
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(0);
    column->addWidget(m_avatar, 0, Qt::AlignHCenter);
    column->addSpacing(15);
    column->addWidget(m_name);
    column->addSpacing(6);
    column->addWidget(m_account);

    // The tap reports the avatar, not the card. An empty `onInfo` makes it do nothing. The click
    // area ends up inside this widget through the layout below, so the captured `this` outlives
    // it.
    auto *click = new BWClick(card, [this, onInfo = std::move(onInfo)] {
        if (onInfo)
            onInfo(m_avatar);
    }, BWClickOptions{8, std::nullopt, std::nullopt});
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 0, 10, 10);
    outer->addWidget(click);
}
