/*
 * Holds the banner list and turns app events and answers into calls of the view's rebuild
 * callback. The list starts from the cache, so the view can show banners before any answer.
 * loadConfig() ties user and profile events to a reload of the user and a language change to a
 * reload of the banners, while loadData() starts both loads directly.
 */
#include "HomeRightBarUtil.h"

#include "AppEvents.h"
#include "CacheUtil.h"
#include "Dialogs.h"
#include "LaunchUtil.h"
#include "NetClient.h"
#include "RemoteListLoader.h"
#include "ServiceApi.h"
#include "UserUtil.h"

HomeRightBarUtil::HomeRightBarUtil(QObject *parent)
    : QObject(parent)
    , m_banners(CacheUtil::getHomeAds())
{
}

void HomeRightBarUtil::changed()
{
    // Empty until a view sets it; a change before that is only stored.
    if (rebuild)
        rebuild();
}

void HomeRightBarUtil::loadConfig()
{
    m_userChange = eventBus().on<UserChangeEvent>(this, [this](const UserChangeEvent &) { loadUserData(); });
    m_profileRefresh = eventBus().on<UserProfileRefreshEvent>(this, [this](const UserProfileRefreshEvent &) { loadUserData(); });
    m_languageChange = eventBus().on<LanguageChangeEvent>(this, [this](const LanguageChangeEvent &) { loadBannerData(); });
}

void HomeRightBarUtil::loadData()
{
    loadUserData();
    loadBannerData();
}

void HomeRightBarUtil::loadUserData()
{
    // The flag is not looked at: the view is rebuilt on either value.
    UserUtil::loadUser(this, [this](bool) { changed(); });
}

void HomeRightBarUtil::loadBannerData()
{
    netClient().send<QList<BannerBean>>(ServiceApi::banners(), &remotelist::serviceList<BannerBean>, this,
                                        [this](std::optional<QList<BannerBean>> answer) {
                                            // No answer counts as an empty list and replaces the
                                            // earlier banners too. Of seven banners the first five
                                            // stay; three stay as they are.
                                            m_banners = answer.value_or(QList<BannerBean>()).mid(0, maxBanners);
                                            changed();
                                            CacheUtil::setHomeAds(m_banners);
                                        });
}

void HomeRightBarUtil::onInfo(QWidget *context)
{
    // A guest counts as signed in, hence the second test: guests get the sign-in dialog as well.
    if (UserUtil::isLogin() && !UserUtil::isGuestLogin())
        showMineDialog(context);
    else
        showLoginDialog();
}

void HomeRightBarUtil::onBanner(const BannerBean &banner)
{
    LaunchUtil::openUrl(banner.path_to);
}
