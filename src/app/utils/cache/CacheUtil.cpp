/*
 * Keeps the application's settings, cached lists and sign-in token behind static calls. Settings
 * and record lists pass straight to CacheHelper, and two lists live in text files of their own.
 * The token and the first-run flag are answered from one in-memory session state, which init fills
 * and close resets, while the token's lasting copy is in the vault. So init has to succeed before
 * the rest is used, and the token may arrive only after init has returned. Some calls do more than
 * their names say: getTemplateName can write, and setHost can end the sign-in.
 */
#include "CacheUtil.h"

#include "CacheHelper.h"
#include "CacheKeys.h"
#include "LocaleUtil.h"
#include "TimeUtil.h"
#include "TokenVault.h"

#include <QHostAddress>
#include <QUrl>

using namespace CacheKeys;

namespace {

// What is held in memory between init and close. Before init and after close there is no vault,
// the token is empty and the first-run flag reads true.
struct SessionState
{
    std::shared_ptr<TokenVault> vault;
    QString token;
    bool first = true;
};

// A function-local static is built at first use, so no caller depends on the order in which
// globals are initialised.
SessionState &session()
{
    static SessionState state;
    return state;
}

// The JSON objects of a stored list; anything that is not a list of objects reads as none of it.
std::vector<Json> objectElements(const std::optional<Json> &value)
{
    std::vector<Json> records;
    if (!value || !value->is_array())
        return records;
    for (const Json &item : *value) {
        // Other elements are dropped silently; a caller that reads a list, changes it and writes
        // it back therefore loses them for good.
        if (item.is_object())
            records.push_back(item);
    }
    return records;
}

Json toArray(const std::vector<Json> &records)
{
    // Starting from an explicit array makes an empty list encode as [] and not as null, which
    // objectElements would take for no list.
    Json list = Json::array();
    for (const Json &record : records)
        list.push_back(record);
    return list;
}

std::vector<Json> readRecordList(const char *key)
{
    return objectElements(CacheHelper::read(key));
}

bool writeRecordList(const char *key, const std::vector<Json> &records)
{
    return CacheHelper::write(key, toArray(records));
}

std::vector<Json> readListFile(const QString &path)
{
    std::optional<FileContent> content = CacheHelper::readFile(path);
    // A file that cannot be read and one whose content is not text both give the empty list, so a
    // caller cannot tell them from a list stored empty.
    if (!content || !std::holds_alternative<QString>(*content))
        return {};
    // A damaged list file reads as no list, so that its loader fetches it again.
    return objectElements(jsontext::decode(std::get<QString>(*content)));
}

bool writeListFile(const QString &path, const std::vector<Json> &records)
{
    return CacheHelper::writeFile(path, jsontext::encodeToString(toArray(records))).has_value();
}

// The bytes go in as Base64 because JSON text cannot carry raw binary. An existing
// "backgroundDataString" is overwritten, with an empty text when there are no bytes, and a record
// that is not an object is replaced by a new one holding just this field.
Json withBackground(Json templateRecord, const QByteArray &background)
{
    if (!templateRecord.is_object())
        templateRecord = Json::object();
    templateRecord["backgroundDataString"] = background.toBase64().toStdString();
    return templateRecord;
}

} // namespace

bool CacheUtil::init(std::shared_ptr<TokenVault> vault, std::function<void()> done)
{
    // On this failure `done` never runs, so a caller must act on the returned false and not wait
    // for the callback.
    if (!CacheHelper::init())
        return false;
    // The parent folder comes first, since the other two lie inside it.
    CacheHelper::createDirectory(dbPath());
    CacheHelper::createDirectory(dbTemplatePath());
    CacheHelper::createDirectory(dbRecordPath());

    SessionState &state = session();
    // Read before the erase below, so getFirst answers with the flag as it stood when the
    // application started.
    state.first = CacheHelper::getBool(KEY_FIRST).value_or(true);
    if (!getDeleteAllStorage()) {
        CacheHelper::deleteAll();
        // Marked only after the erase: a run that stops in between erases again at the next start.
        setDeleteAllStorage(true);
    }

    state.vault = std::move(vault);
    // Until the vault answers, getToken gives the empty text, the same as when signed out.
    state.token.clear();
    if (!state.vault) {
        if (done)
            done();
        return true;
    }
    // The callback holds the vault weakly, so a pending read does not keep it alive. If another
    // vault has been installed meanwhile, the late answer is not taken as the token, yet `done`
    // still runs.
    state.vault->read([vault = std::weak_ptr<TokenVault>(state.vault), done = std::move(done)](std::optional<QString> token) {
        if (vault.lock() == session().vault)
            session().token = token.value_or(QString());
        if (done)
            done();
    });
    return true;
}

void CacheUtil::close()
{
    CacheHelper::close();
    session() = SessionState();
}

QString CacheUtil::getToken()
{
    return session().token;
}

// The token in memory changes at once, so getToken gives the new one before the vault has
// answered. Without a vault `done` runs inside this call, so callers must be ready for both
// timings.
void CacheUtil::setToken(const QString &token, std::function<void()> done)
{
    session().token = token;
    if (!session().vault) {
        if (done)
            done();
        return;
    }
    // The vault's result is ignored: `done` reports that it answered, not that it stored the
    // token.
    session().vault->write(token, [done = std::move(done)](bool) {
        if (done)
            done();
    });
}

// Clears the token only. The stored user data stays, and no event is fired from here.
void CacheUtil::signOut(std::function<void()> done)
{
    setToken(QString(), std::move(done));
}

bool CacheUtil::isAcceptableHost(const QString &host)
{
    if (host.isEmpty())
        return true;
    const QUrl url(host, QUrl::StrictMode);
    // An address carrying a user name or password is refused, even with https.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    if (url.scheme() == u"https")
        return true;
    if (url.scheme() != u"http")
        return false;
    if (url.host() == u"localhost")
        return true;
    // QHostAddress parses literal addresses and looks no names up, so with plain http any host
    // name but localhost gives a null address and is refused.
    const QHostAddress address(url.host());
    return !address.isNull() && address.isLoopback();
}

QString CacheUtil::getHost()
{
    const QString host = CacheHelper::getString(KEY_HOST).value_or(QString());
    // A value edited into the file by hand obeys the same rule as the picker.
    return isAcceptableHost(host) ? host : QString();
}

bool CacheUtil::setHost(const QString &host)
{
    if (!isAcceptableHost(host))
        return false;
    // Compared before the write, as afterwards the two would be equal. The comparison is by text,
    // so another spelling of the same address also counts as a change and signs out.
    const bool changed = host != getHost();
    if (!CacheHelper::setString(KEY_HOST, host))
        return false;
    if (changed)
        signOut(); // a token is good only for the service that issued it
    return true;
}

QString CacheUtil::getLanguage()
{
    return CacheHelper::getString(KEY_LANGUAGE).value_or(QString());
}

bool CacheUtil::setLanguage(const QString &language)
{
    return CacheHelper::setString(KEY_LANGUAGE, language);
}

QString CacheUtil::getGuestId()
{
    return CacheHelper::getString(KEY_GUEST_ID).value_or(QString());
}

bool CacheUtil::setGuestId()
{
    return CacheHelper::setString(KEY_GUEST_ID, QString());
}

bool CacheUtil::setLoginUser(const QString &account)
{
    return CacheHelper::setString(KEY_LOGIN_USER, account);
}

bool CacheUtil::setLoginTypeName(const QString &typeName)
{
    return CacheHelper::setString(KEY_LOGIN_TYPE_NAME, typeName);
}

QString CacheUtil::getPhoneCountryCode()
{
    return CacheHelper::getString(KEY_PHONE_COUNTRY_CODE).value_or(QStringLiteral("+86"));
}

bool CacheUtil::setPhoneCountryCode(const QString &code)
{
    return CacheHelper::setString(KEY_PHONE_COUNTRY_CODE, code);
}

std::optional<Json> CacheUtil::getUserData()
{
    return CacheHelper::getObject(KEY_USER_DATA);
}

// Without a user, an empty text overwrites the record; the key is not removed.
bool CacheUtil::setUserData(const std::optional<Json> &user)
{
    return user ? CacheHelper::putObject(KEY_USER_DATA, *user) : CacheHelper::setString(KEY_USER_DATA, QString());
}

QString CacheUtil::getUpdateVersionDay()
{
    return CacheHelper::getString(KEY_UPDATE_VERSION_DAY).value_or(QString());
}

bool CacheUtil::setUpdateVersionDay(const QString &value)
{
    return CacheHelper::setString(KEY_UPDATE_VERSION_DAY, value);
}

// Answers from memory: writing KEY_FIRST directly would not show here until the next init.
bool CacheUtil::getFirst()
{
    return session().first;
}

bool CacheUtil::setFirst()
{
    session().first = false;
    return CacheHelper::setBool(KEY_FIRST, false);
}

// True means the one-time erase has been done, not that one is due. Nothing stored reads as false,
// which makes init erase.
bool CacheUtil::getDeleteAllStorage()
{
    return CacheHelper::getBool(KEY_DELETE_STORAGE).value_or(false);
}

bool CacheUtil::setDeleteAllStorage(bool value)
{
    return CacheHelper::setBool(KEY_DELETE_STORAGE, value);
}

UnitType CacheUtil::getUnit()
{
    const std::optional<qint64> stored = CacheHelper::getInt(KEY_UNIT);
    // Only 0 and 1 may be cast to UnitType. Any other number, such as 2, falls through to the
    // locale's default, which is not stored and so follows the locale until setUnit is called.
    if (stored && (*stored == 0 || *stored == 1))
        return UnitType(*stored);
    return LocaleUtil::isForeign() ? UnitType::inch : UnitType::mm;
}

bool CacheUtil::setUnit(UnitType unit)
{
    return CacheHelper::setInt(KEY_UNIT, qint64(unit));
}

// Gives the day followed by a two-digit number, and may write while doing so. The stored form has
// a dash between the two, the returned one has none. Repeated calls on one day give the same name
// while the advance flag is false.
QString CacheUtil::getTemplateName()
{
    const QString today = TimeUtil::now_yyyyMMdd();
    const QString stored = CacheHelper::getString(KEY_TEMPLATE_NAME).value_or(QString());
    if (!stored.isEmpty()) {
        const bool advance = getNewTemplateName();
        // A stored day that is not a number converts to 0, matches no real day and so starts again
        // at 01.
        if (stored.section(QLatin1Char('-'), 0, 0).toLongLong() == today.toLongLong()) {
            QString current = stored;
            if (advance) {
                setNewTemplateName(false);
                const int number = stored.section(QLatin1Char('-'), -1).toInt();
                // A stored number 07 becomes 8, padded to "08" below; 99 goes back to 01, so a
                // name can recur within a day.
                const int next = number >= 99 ? 1 : number + 1;
                current = today + QLatin1Char('-') + QStringLiteral("%1").arg(next, 2, 10, QLatin1Char('0'));
                setTemplateName(current);
            }
            return current.remove(QLatin1Char('-'));
        }
        // The first name of a new day uses up a pending advance; otherwise the next call would
        // move on to 02 at once.
        setNewTemplateName(false);
    }
    setTemplateName(today + QStringLiteral("-01"));
    return today + QStringLiteral("01");
}

// Takes the dashed form: getTemplateName reads the day before the first dash and the number after
// the last one.
bool CacheUtil::setTemplateName(const QString &name)
{
    return CacheHelper::setString(KEY_TEMPLATE_NAME, name);
}

// Defaults to true, so a stored name with no flag beside it is advanced.
bool CacheUtil::getNewTemplateName()
{
    return CacheHelper::getBool(KEY_NEW_TEMPLATE_NAME).value_or(true);
}

bool CacheUtil::setNewTemplateName(bool advance)
{
    return CacheHelper::setBool(KEY_NEW_TEMPLATE_NAME, advance);
}

Json CacheUtil::getTemplate()
{
    if (std::optional<Json> stored = CacheHelper::getObject(KEY_TEMPLATE))
        return *stored;
    // The fallback is built anew on each call and not stored. Its title has the form of the day's
    // first name but leaves the stored name and its flag alone, and it has no
    // "backgroundDataString", so readers must cope without that field.
    Json fresh = Json::object();
    fresh["title"] = (TimeUtil::now_yyyyMMdd() + QStringLiteral("01")).toStdString();
    fresh["type"] = 0;
    fresh["width"] = 100.0;
    fresh["height"] = 100.0;
    return fresh;
}

bool CacheUtil::setTemplate(Json templateRecord, const QByteArray &background)
{
    return CacheHelper::putObject(KEY_TEMPLATE, withBackground(std::move(templateRecord), background));
}

QString CacheUtil::getSceneFirst()
{
    return CacheHelper::getString(KEY_SCENE_FIRST).value_or(QString());
}

bool CacheUtil::setSceneFirst(const QString &id)
{
    return CacheHelper::setString(KEY_SCENE_FIRST, id);
}

// This list and the banners use getObjectList and putObjectList, while the record lists below use
// read and write; keep both directions of a list on the same pair.
std::vector<Json> CacheUtil::getSceneFirstTemplates()
{
    return CacheHelper::getObjectList(KEY_SCENE_FIRST_TEMPLATES).value_or(std::vector<Json>());
}

bool CacheUtil::setSceneFirstTemplates(const std::vector<Json> &templates)
{
    return CacheHelper::putObjectList(KEY_SCENE_FIRST_TEMPLATES, templates);
}

std::vector<Json> CacheUtil::getHomeAds()
{
    return CacheHelper::getObjectList(KEY_HOME_AD).value_or(std::vector<Json>());
}

bool CacheUtil::setHomeAds(const std::vector<Json> &banners)
{
    return CacheHelper::putObjectList(KEY_HOME_AD, banners);
}

std::vector<Json> CacheUtil::readFontGroups() { return readRecordList(KEY_FONT_GROUPS); }
bool CacheUtil::writeFontGroups(const std::vector<Json> &groups) { return writeRecordList(KEY_FONT_GROUPS, groups); }
std::vector<Json> CacheUtil::readTemplateShapes() { return readRecordList(KEY_SYMBOLS_SHAPES); }
bool CacheUtil::writeTemplateShapes(const std::vector<Json> &shapes) { return writeRecordList(KEY_SYMBOLS_SHAPES, shapes); }
std::vector<Json> CacheUtil::readTemplateSymbols() { return readRecordList(KEY_SYMBOLS_ICONS); }
bool CacheUtil::writeTemplateSymbols(const std::vector<Json> &icons) { return writeRecordList(KEY_SYMBOLS_ICONS, icons); }
std::vector<Json> CacheUtil::readTemplateIcons() { return readRecordList(KEY_TEMPLATE_ICONS); }
bool CacheUtil::writeTemplateIcons(const std::vector<Json> &icons) { return writeRecordList(KEY_TEMPLATE_ICONS, icons); }
std::vector<Json> CacheUtil::readDeviceConfig() { return readRecordList(KEY_DEVICE_CONFIG); }
bool CacheUtil::writeDeviceConfig(const std::vector<Json> &devices) { return writeRecordList(KEY_DEVICE_CONFIG, devices); }
std::vector<Json> CacheUtil::readClassifications() { return readRecordList(KEY_CLASSIFICATION_STRUCTURES); }
bool CacheUtil::writeClassifications(const std::vector<Json> &classifications)
{
    return writeRecordList(KEY_CLASSIFICATION_STRUCTURES, classifications);
}
std::vector<Json> CacheUtil::readCustomTemplate() { return readRecordList(KEY_TEMPLATE_CUSTOM); }

bool CacheUtil::writeCustomTemplate(Json templateRecord, const QByteArray &background)
{
    std::vector<Json> list = readCustomTemplate();
    // Room is made before the insert: a full list of 20 is cut to 19, dropping the oldest, and the
    // new record brings it back to 20.
    if (list.size() >= size_t(customTemplateLimit))
        list.resize(customTemplateLimit - 1);
    list.insert(list.begin(), withBackground(std::move(templateRecord), background));
    return writeRecordList(KEY_TEMPLATE_CUSTOM, list);
}

// Nothing means that no course object is stored; an empty text means that there is one, but
// without a textual link.
std::optional<QString> CacheUtil::readCourse()
{
    std::optional<Json> stored = CacheHelper::read(KEY_COURSE_MINE);
    if (!stored || !stored->is_object())
        return std::nullopt;
    auto link = stored->find("link");
    return link != stored->end() && link->is_string() ? jsontext::toQString(*link) : QString();
}

bool CacheUtil::writeCourse(const QString &link)
{
    Json course = Json::object();
    course["link"] = link.toStdString();
    return CacheHelper::write(KEY_COURSE_MINE, course);
}

QString CacheUtil::allPhoneCountry()
{
    return CacheHelper::beansPath() + QStringLiteral("/all_phone_country.txt");
}

QString CacheUtil::allArea()
{
    return CacheHelper::beansPath() + QStringLiteral("/all_area.txt");
}

std::vector<Json> CacheUtil::readAllPhoneCountry() { return readListFile(allPhoneCountry()); }
bool CacheUtil::writeAllPhoneCountry(const std::vector<Json> &countries) { return writeListFile(allPhoneCountry(), countries); }
std::vector<Json> CacheUtil::readAllArea() { return readListFile(allArea()); }
bool CacheUtil::writeAllArea(const std::vector<Json> &areas) { return writeListFile(allArea(), areas); }

QString CacheUtil::getFontDriPath()
{
    return CacheHelper::fontsPath();
}

// init creates this folder and the two below it, so a new subfolder used by the application has to
// be added there too.
QString CacheUtil::dbPath()
{
    return CacheHelper::filePath() + QStringLiteral("/db");
}

QString CacheUtil::dbTemplatePath()
{
    return dbPath() + QStringLiteral("/template");
}

QString CacheUtil::dbRecordPath()
{
    return dbPath() + QStringLiteral("/record");
}
