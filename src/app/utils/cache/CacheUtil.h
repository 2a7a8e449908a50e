#pragma once
// The settings facade: one getter and one setter per setting with its default when nothing is
// stored, the start-up order of local storage, and the cached lists. Records are handled as their
// JSON objects here; the record types read them with their own readers.

#include "JsonText.h"
#include "UnitType.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TokenVault;

class CacheUtil
{
public:
    // Opens the stores and folders, reads the first-run flag, erases the second store once per
    // installation and reads the token from the vault; `done` runs once the token is known.
    static bool init(std::shared_ptr<TokenVault> vault, std::function<void()> done = {});
    // Closes storage and forgets the in-memory state (at exit, and between tests).
    static void close();

    static QString getToken();
    // The vault answers later; `done` runs once it did (a failed vault keeps the token in memory).
    static void setToken(const QString &token, std::function<void()> done = {});
    static void signOut(std::function<void()> done = {});

    static QString getHost();
    // Accepts an https address, an http address on a loopback host, or the empty text (built-in
    // address). A change clears the sign-in. False, and nothing changed, for any other address.
    static bool setHost(const QString &host);
    static bool isAcceptableHost(const QString &host);

    static QString getLanguage();
    static bool setLanguage(const QString &language);
    static QString getGuestId();
    static bool setGuestId();
    static bool setLoginUser(const QString &account);
    static bool setLoginTypeName(const QString &typeName);
    static QString getPhoneCountryCode();
    static bool setPhoneCountryCode(const QString &code);
    static std::optional<Json> getUserData();
    static bool setUserData(const std::optional<Json> &user);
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
    static Json getTemplate();
    static bool setTemplate(Json templateRecord, const QByteArray &background);
    static QString getSceneFirst();
    static bool setSceneFirst(const QString &id);
    static std::vector<Json> getSceneFirstTemplates();
    static bool setSceneFirstTemplates(const std::vector<Json> &templates);
    static std::vector<Json> getHomeAds();
    static bool setHomeAds(const std::vector<Json> &banners);

    static std::vector<Json> readFontGroups();
    static bool writeFontGroups(const std::vector<Json> &groups);
    static std::vector<Json> readTemplateShapes();
    static bool writeTemplateShapes(const std::vector<Json> &shapes);
    static std::vector<Json> readTemplateSymbols();
    static bool writeTemplateSymbols(const std::vector<Json> &icons);
    static std::vector<Json> readTemplateIcons();
    static bool writeTemplateIcons(const std::vector<Json> &icons);
    static std::vector<Json> readDeviceConfig();
    static bool writeDeviceConfig(const std::vector<Json> &devices);
    static std::vector<Json> readClassifications();
    static bool writeClassifications(const std::vector<Json> &classifications);
    static std::vector<Json> readCustomTemplate();
    // Prepends the template (newest first) and keeps at most 20.
    static bool writeCustomTemplate(Json templateRecord, const QByteArray &background);
    static std::optional<QString> readCourse();
    static bool writeCourse(const QString &link);

    static QString allPhoneCountry();
    static QString allArea();
    static std::vector<Json> readAllPhoneCountry();
    static bool writeAllPhoneCountry(const std::vector<Json> &countries);
    static std::vector<Json> readAllArea();
    static bool writeAllArea(const std::vector<Json> &areas);

    static QString getFontDriPath();
    static QString dbPath();
    static QString dbTemplatePath();
    static QString dbRecordPath();

    static constexpr int customTemplateLimit = 20;
};
