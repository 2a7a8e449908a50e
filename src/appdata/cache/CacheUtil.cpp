#include "CacheUtil.h"

#include "SafeFileName.h"
#include "WebUrlPolicy.h"

#include "CacheHelper.h"
#include "CacheKeys.h"
#include "LocaleUtil.h"
#include "ShareUtil.h"
#include "SignInEnd.h"
#include "TimeUtil.h"
#include "TokenVault.h"

#include <QDebug>
#include <QUrl>

#include <utility>
#include <vector>

using namespace CacheKeys;

namespace {

struct SessionState
{
    std::shared_ptr<TokenVault> vault;
    // The service address whose token is in use; nothing until the sign-in followed an address.
    std::optional<QString> tokenAddress;
    QString token;
    // The vault is being asked for the token of tokenAddress; these wait for its answer.
    quint64 read = 0;
    bool reading = false;
    std::vector<std::function<void()>> waiting;
    // The vault may hold a token that would sign the user in again at the next start.
    bool tokenInVault = false;
    bool first = true;
};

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
        if (item.is_object())
            records.push_back(item);
    }
    return records;
}

Json toArray(const std::vector<Json> &records)
{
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
    if (!content || !std::holds_alternative<QString>(*content))
        return {};
    // A damaged list file reads as no list, so that its loader fetches it again.
    return objectElements(jsontext::decode(std::get<QString>(*content)));
}

bool writeListFile(const QString &path, const std::vector<Json> &records)
{
    return CacheHelper::writeFile(path, jsontext::encodeToString(toArray(records))).has_value();
}

// The stored form of the last custom-size template: its background always as Base64 text, empty when none.
Json withBackground(const TemplateBean &templateRecord)
{
    Json json = templateRecord.toJson();
    json["backgroundDataString"] = templateRecord.backgroundData.toBase64().toStdString();
    return json;
}

// A cached record that its reader refuses is left out, so one damaged entry costs only itself.
template<class T>
QList<T> recordsOf(const std::vector<Json> &objects)
{
    QList<T> records;
    for (const Json &object : objects) {
        try {
            records.append(T::fromJson(object));
        } catch (const BeanReadError &error) {
            qWarning() << "a cached record cannot be read:" << error.what();
        }
    }
    return records;
}

template<class T>
std::optional<T> recordOf(const std::optional<Json> &object)
{
    const QList<T> records = recordsOf<T>(object ? std::vector<Json>{*object} : std::vector<Json>());
    return records.isEmpty() ? std::nullopt : std::optional<T>(records.first());
}

template<class T>
std::vector<Json> objectsOf(const QList<T> &records)
{
    std::vector<Json> objects;
    objects.reserve(records.size());
    for (const T &record : records)
        objects.push_back(record.toJson());
    return objects;
}

template<class T>
QList<T> readRecords(const char *key)
{
    return recordsOf<T>(readRecordList(key));
}

template<class T>
bool writeRecords(const char *key, const QList<T> &records)
{
    return writeRecordList(key, objectsOf(records));
}

} // namespace

bool CacheUtil::init(std::shared_ptr<TokenVault> vault, std::function<void()> done)
{
    if (!CacheHelper::init())
        return false;
    CacheDBUtil::init();
    // The language setting decides the built-in service address, whose token is read below.
    LocaleUtil::updateLocal();

    SessionState &state = session();
    state.first = CacheHelper::getBool(KEY_FIRST).value_or(true);
    if (!getDeleteAllStorage()) {
        CacheHelper::deleteAll();
        setDeleteAllStorage(true);
    }

    state.vault = std::move(vault);
    state.token.clear();
    state.tokenAddress.reset();
    followServiceAddress(std::move(done));
    return true;
}

void CacheUtil::close()
{
    CacheDBUtil::close();
    CacheHelper::close();
    session() = SessionState();
}

QString CacheUtil::getToken()
{
    return session().token;
}

std::optional<QString> CacheUtil::tokenAddress()
{
    return session().tokenAddress;
}

void CacheUtil::useTokenOf(const QString &address, std::function<void()> done)
{
    SessionState &state = session();
    state.tokenAddress = address;
    state.token.clear();
    state.tokenInVault = false;
    if (done)
        state.waiting.push_back(std::move(done));
    const auto answered = [] {
        SessionState &now = session();
        now.reading = false;
        for (const std::function<void()> &waiter : std::exchange(now.waiting, {}))
            waiter();
    };
    if (!state.vault) {
        answered();
        return;
    }
    // An answer for an address left meanwhile is dropped; who waited for it waits for this one.
    const quint64 read = ++state.read;
    state.reading = true;
    state.vault->read(address, [vault = std::weak_ptr<TokenVault>(state.vault), read, answered](std::optional<QString> token) {
        SessionState &now = session();
        if (vault.lock() != now.vault || read != now.read)
            return;
        if (now.token.isEmpty()) { // not when a sign-in happened meanwhile
            now.token = token.value_or(QString());
            now.tokenInVault = token.has_value();
        }
        answered();
    });
}

void CacheUtil::whenTokenKnown(std::function<void()> done)
{
    if (session().reading)
        session().waiting.push_back(std::move(done));
    else
        done();
}

void CacheUtil::setToken(const QString &token, std::function<void()> done)
{
    SessionState &state = session();
    state.token = token;
    if (!state.vault) {
        if (done)
            done();
        return;
    }
    state.vault->write(state.tokenAddress.value_or(QString()), token, [vault = std::weak_ptr<TokenVault>(state.vault), stored = !token.isEmpty(), done = std::move(done)](bool ok) {
        // A refused store keeps whatever the vault held before.
        if (ok && vault.lock() == session().vault)
            session().tokenInVault = stored;
        if (done)
            done();
    });
}

void CacheUtil::signOut(std::function<void(bool)> done)
{
    SessionState &state = session();
    const auto finish = [token = state.token, done = std::move(done)](bool signedOut) {
        if (signedOut && session().token == token) // not a sign-in made meanwhile
            session().token.clear();
        if (done)
            done(signedOut);
    };
    if (!state.vault) {
        finish(true);
        return;
    }
    state.vault->write(state.tokenAddress.value_or(QString()), QString(), [vault = std::weak_ptr<TokenVault>(state.vault), finish](bool removed) {
        SessionState &now = session();
        if (vault.lock() != now.vault) {
            finish(false);
            return;
        }
        // A store that refuses while holding nothing of ours (the sign-in lasted for this session
        // only) brings nobody back at the next start.
        const bool signedOut = removed || !now.tokenInVault;
        if (signedOut)
            now.tokenInVault = false;
        finish(signedOut);
    });
}

bool CacheUtil::isAcceptableHost(const QString &host)
{
    if (host.isEmpty())
        return true;
    const QUrl url(host, QUrl::StrictMode);
    return url.userInfo().isEmpty() && WebUrlPolicy::isFetchable(url);
}

QString CacheUtil::getHost()
{
    const QString host = CacheHelper::getString(KEY_HOST).value_or(QString());
    // A value edited into the file by hand obeys the same rule as the picker.
    return isAcceptableHost(host) ? host : QString();
}

bool CacheUtil::setHost(const QString &host, std::function<void()> followed)
{
    if (!isAcceptableHost(host) || !CacheHelper::setString(KEY_HOST, host))
        return false;
    followServiceAddress(std::move(followed));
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

std::optional<UserBean> CacheUtil::getUserData()
{
    return recordOf<UserBean>(CacheHelper::getObject(KEY_USER_DATA));
}

bool CacheUtil::setUserData(const std::optional<UserBean> &user)
{
    return user ? CacheHelper::putObject(KEY_USER_DATA, user->toJson()) : CacheHelper::setString(KEY_USER_DATA, QString());
}

QString CacheUtil::getUpdateVersionDay()
{
    return CacheHelper::getString(KEY_UPDATE_VERSION_DAY).value_or(QString());
}

bool CacheUtil::setUpdateVersionDay(const QString &value)
{
    return CacheHelper::setString(KEY_UPDATE_VERSION_DAY, value);
}

bool CacheUtil::getFirst()
{
    return session().first;
}

bool CacheUtil::setFirst()
{
    session().first = false;
    return CacheHelper::setBool(KEY_FIRST, false);
}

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
    if (stored && (*stored == 0 || *stored == 1))
        return UnitType(*stored);
    return LocaleUtil::isForeign() ? UnitType::inch : UnitType::mm;
}

bool CacheUtil::setUnit(UnitType unit)
{
    return CacheHelper::setInt(KEY_UNIT, qint64(unit));
}

QString CacheUtil::getTemplateName()
{
    const QString today = TimeUtil::now_yyyyMMdd();
    const QString stored = CacheHelper::getString(KEY_TEMPLATE_NAME).value_or(QString());
    if (!stored.isEmpty()) {
        const bool advance = getNewTemplateName();
        if (stored.section(QLatin1Char('-'), 0, 0).toLongLong() == today.toLongLong()) {
            QString current = stored;
            if (advance) {
                setNewTemplateName(false);
                const int number = stored.section(QLatin1Char('-'), -1).toInt();
                const int next = number >= 99 ? 1 : number + 1;
                current = today + QLatin1Char('-') + QStringLiteral("%1").arg(next, 2, 10, QLatin1Char('0'));
                setTemplateName(current);
            }
            return current.remove(QLatin1Char('-'));
        }
        setNewTemplateName(false);
    }
    setTemplateName(today + QStringLiteral("-01"));
    return today + QStringLiteral("01");
}

bool CacheUtil::setTemplateName(const QString &name)
{
    return CacheHelper::setString(KEY_TEMPLATE_NAME, name);
}

bool CacheUtil::getNewTemplateName()
{
    return CacheHelper::getBool(KEY_NEW_TEMPLATE_NAME).value_or(true);
}

bool CacheUtil::setNewTemplateName(bool advance)
{
    return CacheHelper::setBool(KEY_NEW_TEMPLATE_NAME, advance);
}

TemplateBean CacheUtil::getTemplate()
{
    if (std::optional<TemplateBean> stored = recordOf<TemplateBean>(CacheHelper::getObject(KEY_TEMPLATE)))
        return *stored;
    return TemplateBean{.title = TimeUtil::now_yyyyMMdd() + QStringLiteral("01"), .type = 0, .width = 100.0, .height = 100.0};
}

bool CacheUtil::setTemplate(const TemplateBean &templateRecord)
{
    return CacheHelper::putObject(KEY_TEMPLATE, withBackground(templateRecord));
}

QString CacheUtil::getSceneFirst()
{
    return CacheHelper::getString(KEY_SCENE_FIRST).value_or(QString());
}

bool CacheUtil::setSceneFirst(const QString &id)
{
    return CacheHelper::setString(KEY_SCENE_FIRST, id);
}

QList<TemplateBean> CacheUtil::getSceneFirstTemplates()
{
    return recordsOf<TemplateBean>(CacheHelper::getObjectList(KEY_SCENE_FIRST_TEMPLATES).value_or(std::vector<Json>()));
}

bool CacheUtil::setSceneFirstTemplates(const QList<TemplateBean> &templates)
{
    return CacheHelper::putObjectList(KEY_SCENE_FIRST_TEMPLATES, objectsOf(templates));
}

QList<BannerBean> CacheUtil::getHomeAds()
{
    return recordsOf<BannerBean>(CacheHelper::getObjectList(KEY_HOME_AD).value_or(std::vector<Json>()));
}

bool CacheUtil::setHomeAds(const QList<BannerBean> &banners)
{
    return CacheHelper::putObjectList(KEY_HOME_AD, objectsOf(banners));
}

QList<FontGroupBean> CacheUtil::readFontGroups() { return readRecords<FontGroupBean>(KEY_FONT_GROUPS); }
bool CacheUtil::writeFontGroups(const QList<FontGroupBean> &groups) { return writeRecords(KEY_FONT_GROUPS, groups); }
QList<ShapeBean> CacheUtil::readTemplateShapes() { return readRecords<ShapeBean>(KEY_SYMBOLS_SHAPES); }
bool CacheUtil::writeTemplateShapes(const QList<ShapeBean> &shapes) { return writeRecords(KEY_SYMBOLS_SHAPES, shapes); }
QList<IconBean> CacheUtil::readTemplateSymbols() { return readRecords<IconBean>(KEY_SYMBOLS_ICONS); }
bool CacheUtil::writeTemplateSymbols(const QList<IconBean> &icons) { return writeRecords(KEY_SYMBOLS_ICONS, icons); }
QList<IconBean> CacheUtil::readTemplateIcons() { return readRecords<IconBean>(KEY_TEMPLATE_ICONS); }
bool CacheUtil::writeTemplateIcons(const QList<IconBean> &icons) { return writeRecords(KEY_TEMPLATE_ICONS, icons); }
QList<DeviceConfigBean> CacheUtil::readDeviceConfig() { return readRecords<DeviceConfigBean>(KEY_DEVICE_CONFIG); }
bool CacheUtil::writeDeviceConfig(const QList<DeviceConfigBean> &devices) { return writeRecords(KEY_DEVICE_CONFIG, devices); }
QList<ClassificationBean> CacheUtil::readClassifications() { return readRecords<ClassificationBean>(KEY_CLASSIFICATION_STRUCTURES); }
bool CacheUtil::writeClassifications(const QList<ClassificationBean> &classifications)
{
    return writeRecords(KEY_CLASSIFICATION_STRUCTURES, classifications);
}
QList<TemplateBean> CacheUtil::readCustomTemplate() { return readRecords<TemplateBean>(KEY_TEMPLATE_CUSTOM); }

bool CacheUtil::writeCustomTemplate(const TemplateBean &templateRecord)
{
    std::vector<Json> list = readRecordList(KEY_TEMPLATE_CUSTOM);
    if (list.size() >= size_t(customTemplateLimit))
        list.resize(customTemplateLimit - 1);
    // The picture itself is stored once, with the last template, the one place it is read back
    // from; each remembered template keeps its name (`background`) without the bytes.
    Json remembered = templateRecord.toJson();
    remembered["backgroundDataString"] = "";
    list.insert(list.begin(), std::move(remembered));
    return writeRecordList(KEY_TEMPLATE_CUSTOM, list);
}

std::optional<CourseBean> CacheUtil::readCourse()
{
    std::optional<Json> stored = CacheHelper::read(KEY_COURSE_MINE);
    if (!stored || !stored->is_object())
        return std::nullopt;
    return CourseBean::fromJson(*stored);
}

bool CacheUtil::writeCourse(const CourseBean &course)
{
    return CacheHelper::write(KEY_COURSE_MINE, course.toJson());
}

QString CacheUtil::allPhoneCountry()
{
    return CacheHelper::beansPath() + QStringLiteral("/all_phone_country.txt");
}

QString CacheUtil::allArea()
{
    return CacheHelper::beansPath() + QStringLiteral("/all_area.txt");
}

QList<PhoneCountryBean> CacheUtil::readAllPhoneCountry() { return recordsOf<PhoneCountryBean>(readListFile(allPhoneCountry())); }

bool CacheUtil::writeAllPhoneCountry(const QList<PhoneCountryBean> &countries)
{
    return writeListFile(allPhoneCountry(), objectsOf(countries));
}

QList<AreaBean> CacheUtil::readAllArea() { return recordsOf<AreaBean>(readListFile(allArea())); }
bool CacheUtil::writeAllArea(const QList<AreaBean> &areas) { return writeListFile(allArea(), objectsOf(areas)); }

QString CacheUtil::getFontDriPath()
{
    return CacheHelper::fontsPath();
}

QString CacheUtil::dbTemplateFilePath(const QString &title, bool record)
{
    return CacheDBUtil::templateFilePath(title, record);
}

QString CacheUtil::dbTemplateFileDir(bool record)
{
    return CacheDBUtil::templateFileDir(record);
}

bool CacheUtil::findFileDirName(const QString &folder, const QString &fileName)
{
    if (folder.isEmpty())
        return false;
    const std::optional<QString> path = SafeFileName::join(folder, fileName);
    return path && CacheHelper::findFile(*path);
}

bool CacheUtil::titleFileTaken(const QString &folder, const QString &title, const QString &ownFileName,
                               FileNamePlatform platform)
{
    const QString name = ShareUtil::db_template_fileName(title, platform);
    return !FileNameRules::sameName(name, ownFileName, platform) && findFileDirName(folder, name);
}

qint64 CacheUtil::dbInsertTemplate(const DbTemplateInsert &row) { return CacheDBUtil::insertTemplate(row); }
qint64 CacheUtil::dbUpdateTemplate(qint64 rowId, const DbTemplateUpdate &change) { return CacheDBUtil::updateTemplate(rowId, change); }

qint64 CacheUtil::dbUpdateTemplateTitle(const QString &db_id, const QString &filePath, const QString &title)
{
    return CacheDBUtil::updateTemplateTitle(db_id, filePath, title);
}

QList<TemplateBean> CacheUtil::dbQueryTemplates(qint64 offset, const DbTemplateQuery &query)
{
    return CacheDBUtil::queryTemplates(offset, query);
}

qint64 CacheUtil::dbQueryTemplateTotalPage(const DbTemplateQuery &query) { return CacheDBUtil::queryTemplateTotalPage(query); }

std::optional<TemplateBean> CacheUtil::dbQueryOneTemplate(const QString &netId, const QString &db_id)
{
    return CacheDBUtil::queryOneTemplate(netId, db_id);
}

// The cloud id takes no part: a row is deleted by its own id.
bool CacheUtil::dbDeleteTemplate(const QString &db_id, const QString &filePath, const QString &, bool record)
{
    return CacheDBUtil::deleteTemplate(db_id, filePath, record);
}

bool CacheUtil::dbDeleteTemplates(bool record) { return CacheDBUtil::deleteTemplates(record); }
qint64 CacheUtil::dbCountDeletablePendingUploads() { return CacheDBUtil::countDeletablePendingUploads(); }
