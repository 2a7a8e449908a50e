#pragma once
// The settings facade: one getter and one setter per setting with its default when nothing is
// stored, the start-up order of local storage, the cached lists as their records, and the facade
// of the template database.

#include "AreaBean.h"
#include "CacheDBUtil.h"
#include "ClassificationBean.h"
#include "DeviceConfigBean.h"
#include "FileNameRules.h"
#include "FontGroupBean.h"
#include "JsonText.h"
#include "SiteBeans.h"
#include "TemplateListBeans.h"
#include "UserBean.h"
#include "UnitType.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class TokenVault;

class CacheUtil
{
public:
    // Opens the stores and folders, reads the first-run flag, erases the second store once per
    // installation and reads the token of the service address in effect from the vault
    // (followServiceAddress); `done` runs once the token is known.
    static bool init(std::shared_ptr<TokenVault> vault, std::function<void()> done = {});
    // Closes storage and forgets the in-memory state (at exit, and between tests).
    static void close();

    // The token of the service address in tokenAddress.
    static QString getToken();
    // The service address whose token is in use; nothing before the sign-in followed an address.
    static std::optional<QString> tokenAddress();
    // The token in use becomes the one the vault keeps for `address` (none: signed out): at once
    // nothing, then what the vault answers; `done` runs once it did. Only followServiceAddress
    // calls it, which also tells the account layer and the screens.
    static void useTokenOf(const QString &address, std::function<void()> done);
    // `done` runs once the token in use is known (at once unless the vault is being asked).
    static void whenTokenKnown(std::function<void()> done);
    // Stores the token of the service address in use. The vault answers later; `done` runs once it did (a failed vault keeps the token in memory).
    // The empty text forgets the token at once, whatever the vault answers.
    static void setToken(const QString &token, std::function<void()> done = {});
    // The user's sign-out: the token goes once the vault removed it. False, and still signed in,
    // when the vault refused while it may hold the token (it would sign the user in at next start).
    static void signOut(std::function<void(bool)> done = {});

    static QString getHost();
    // Accepts an https address, an http address on a loopback host, or the empty text (built-in
    // address); the sign-in follows the address then in effect (followServiceAddress), and
    // `followed` runs once it did. False, and nothing changed, for any other address.
    static bool setHost(const QString &host, std::function<void()> followed = {});
    static bool isAcceptableHost(const QString &host);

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

    static QList<FontGroupBean> readFontGroups();
    static bool writeFontGroups(const QList<FontGroupBean> &groups);
    static QList<ShapeBean> readTemplateShapes();
    static bool writeTemplateShapes(const QList<ShapeBean> &shapes);
    static QList<IconBean> readTemplateSymbols();
    static bool writeTemplateSymbols(const QList<IconBean> &icons);
    static QList<IconBean> readTemplateIcons();
    static bool writeTemplateIcons(const QList<IconBean> &icons);
    static QList<DeviceConfigBean> readDeviceConfig();
    static bool writeDeviceConfig(const QList<DeviceConfigBean> &devices);
    static QList<ClassificationBean> readClassifications();
    static bool writeClassifications(const QList<ClassificationBean> &classifications);
    static QList<TemplateBean> readCustomTemplate();
    // Prepends the template (newest first) and keeps at most 20.
    static bool writeCustomTemplate(const TemplateBean &templateRecord);
    static std::optional<CourseBean> readCourse();
    static bool writeCourse(const CourseBean &course);

    static QString allPhoneCountry();
    static QString allArea();
    static QList<PhoneCountryBean> readAllPhoneCountry();
    static bool writeAllPhoneCountry(const QList<PhoneCountryBean> &countries);
    static QList<AreaBean> readAllArea();
    static bool writeAllArea(const QList<AreaBean> &areas);

    static QString getFontDriPath();

    // The template database (see CacheDBUtil for what each does).
    static QString dbTemplateFilePath(const QString &title, bool record = false);
    static QString dbTemplateFileDir(bool record = false);
    static bool findFileDirName(const QString &folder, const QString &fileName);
    // A template titled `title` in `folder` would take another file: a file of its name is there
    // and is not `ownFileName` (the renamed template's own file, empty for none) as the platform
    // compares names, so a change of letter case only is no clash on Windows.
    static bool titleFileTaken(const QString &folder, const QString &title, const QString &ownFileName,
                               FileNamePlatform platform = FileNameRules::host);
    static qint64 dbInsertTemplate(const DbTemplateInsert &row);
    static qint64 dbUpdateTemplate(qint64 rowId, const DbTemplateUpdate &change);
    static qint64 dbUpdateTemplateTitle(const QString &db_id, const QString &filePath, const QString &title);
    static QList<TemplateBean> dbQueryTemplates(qint64 offset, const DbTemplateQuery &query = {});
    static qint64 dbQueryTemplateTotalPage(const DbTemplateQuery &query = {});
    static std::optional<TemplateBean> dbQueryOneTemplate(const QString &netId, const QString &db_id = {});
    static bool dbDeleteTemplate(const QString &db_id, const QString &filePath, const QString &id = {}, bool record = false);
    static bool dbDeleteTemplates(bool record = false);
    static qint64 dbCountDeletablePendingUploads();

    static constexpr int customTemplateLimit = 20;
};
