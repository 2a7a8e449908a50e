#pragma once
// The settings: one getter and one setter per setting, with its default when nothing is stored.

#include "SiteBeans.h"
#include "TemplateBean.h"
#include "UnitType.h"
#include "UserBean.h"

#include <QList>
#include <QString>

#include <optional>

class CacheUtil
{
public:
    // Reads the first-run flag once the settings store is open; close forgets it (at exit, and
    // between tests).
    static void open();
    static void close();

    static QString getHost();
    static bool isAcceptableHost(const QString &host);
    // Accepts an https address, an http address on a loopback host, or the empty text (built-in
    // address); false, and nothing stored, for any other address. Only changeServiceHost calls
    // it, which also moves the sign-in to the address then in effect.
    static bool storeHost(const QString &host);

    static QString getLanguage();
    static bool setLanguage(const QString &language);
    static QString getGuestId();
    static bool setGuestId();
    static bool setLoginUser(const QString &account);
    static bool setLoginTypeName(const QString &typeName);
    static QString getPhoneCountryCode();
    static bool setPhoneCountryCode(const QString &code);
    static std::optional<UserBean> getUserData();
    static bool setUserData(const std::optional<UserBean> &user);
    static QString getUpdateVersionDay();
    static bool setUpdateVersionDay(const QString &value);
    static bool getFirst();
    static bool setFirst();
    static bool getDeleteAllStorage();
    static bool setDeleteAllStorage(bool value);
    static UnitType getUnit();
    static bool setUnit(UnitType unit);
    static QString getTemplateName();
    static bool setTemplateName(const QString &name);
    static bool getNewTemplateName();
    static bool setNewTemplateName(bool advance);
    // The last custom-size template, with its background bytes as "backgroundDataString".
    static TemplateBean getTemplate();
    static bool setTemplate(const TemplateBean &templateRecord);
    static QString getSceneFirst();
    static bool setSceneFirst(const QString &id);
    static QList<TemplateBean> getSceneFirstTemplates();
    static bool setSceneFirstTemplates(const QList<TemplateBean> &templates);
    static QList<BannerBean> getHomeAds();
    static bool setHomeAds(const QList<BannerBean> &banners);
};
