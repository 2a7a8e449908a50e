#pragma once
// The controller of the home tab's right column: the banners (the last ones stored show at once,
// the service's replace them), the user card's loads, and the tap on the card.

#include "EventBus.h"
#include "SiteBeans.h"

#include <QList>
#include <QObject>

#include <functional>

class QWidget;

class HomeRightBarUtil : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxBanners = 5;

    explicit HomeRightBarUtil(QObject *parent = nullptr);

    const QList<BannerBean> &banners() const { return m_banners; }
    // Set by the view: rebuilds it.
    std::function<void()> rebuild;

    // Subscribes to the changes of the user and of the language.
    void loadConfig();
    void loadData();
    void loadUserData();
    void loadBannerData();
    // The tap on the user card; `context` is the avatar.
    void onInfo(QWidget *context);
    // Opens a banner's link: only a web address opens.
    static void onBanner(const BannerBean &banner);

private:
    void changed();

    QList<BannerBean> m_banners;
    EventSubscription m_userChange;
    EventSubscription m_profileRefresh;
    EventSubscription m_languageChange;
};
