/*
 * Turns typed settings into CacheHelper calls and back, giving a default where the store has
 * nothing usable. Whole records travel as JSON through the storedrecords helpers, which leave out
 * an entry its reader refuses. Only the first-run flag is held in memory: open must load it after
 * CacheHelper has opened storage, and the other getters ask the store on each call. Reading the
 * template name is the one getter that also writes, since it moves a daily counter on.
 */
#include "CacheUtil.h"

#include "CacheHelper.h"
#include "CacheKeys.h"
#include "LocaleUtil.h"
#include "StoredRecords.h"
#include "TimeUtil.h"
#include "WebUrlPolicy.h"

#include <QUrl>

using namespace CacheKeys;
using namespace storedrecords;

namespace {

// Read once when storage opens: the headers of every request depend on it.
bool &firstRun()
{
    // True until open has read the stored flag, so code asking earlier is told this is a first
    // run.
    static bool first = true;
    return first;
}

// The stored form of the last custom-size template: its background always as Base64 text, empty when none.
Json withBackground(const TemplateBean &templateRecord)
{
    Json json = templateRecord.toJson();
    // Replaces any value toJson gave this key. Base64 is needed because JSON text cannot carry raw
    // bytes.
    json["backgroundDataString"] = templateRecord.backgroundData.toBase64().toStdString();
    return json;
}

} // namespace

void CacheUtil::open()
{
    firstRun() = CacheHelper::getBool(KEY_FIRST).value_or(true);
}

void CacheUtil::close()
{
    firstRun() = true;
}

bool CacheUtil::isAcceptableHost(const QString &host)
{
    // Empty text stands for the built-in address, so it is accepted before any parsing.
    if (host.isEmpty())
        return true;
    // Strict mode makes a malformed address invalid, where the default mode would try to repair
    // it.
    const QUrl url(host, QUrl::StrictMode);
    return url.userInfo().isEmpty() && WebUrlPolicy::isFetchable(url);
}

QString CacheUtil::getHost()
{
    const QString host = CacheHelper::getString(KEY_HOST).value_or(QString());
    // A value edited into the file by hand obeys the same rule as the picker.
    return isAcceptableHost(host) ? host : QString();
}

bool CacheUtil::storeHost(const QString &host)
{
    return isAcceptableHost(host) && CacheHelper::setString(KEY_HOST, host);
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
    // Stores the empty text, which is also what getGuestId returns when nothing was ever stored.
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
    // No user is stored as empty text, which getObject reads as nothing, so getUserData then
    // returns no user.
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
    return firstRun();
}

bool CacheUtil::setFirst()
{
    // The flag in memory changes even when the write below fails. The result tells only about the
    // store; after a failed write the next start reads the old value again.
    firstRun() = false;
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
    // Any other number, say 7, counts as no choice and the locale decides. The numbers of UnitType
    // are what is stored, so renumbering them would change the meaning of choices already saved.
    if (stored && (*stored == 0 || *stored == 1))
        return UnitType(*stored);
    return LocaleUtil::isForeign() ? UnitType::inch : UnitType::mm;
}

bool CacheUtil::setUnit(UnitType unit)
{
    return CacheHelper::setInt(KEY_UNIT, qint64(unit));
}

// Returns the day followed by a two-digit number, and counts on only when the flag set by
// setNewTemplateName asks for it. With 20240131-07 stored and the same day today, a set flag
// stores 20240131-08 and returns 2024013108; a cleared flag returns 2024013107 and writes nothing.
QString CacheUtil::getTemplateName()
{
    const QString today = TimeUtil::now_yyyyMMdd();
    const QString stored = CacheHelper::getString(KEY_TEMPLATE_NAME).value_or(QString());
    if (!stored.isEmpty()) {
        const bool advance = getNewTemplateName();
        if (stored.section(QLatin1Char('-'), 0, 0).toLongLong() == today.toLongLong()) {
            QString current = stored;
            if (advance) {
                // Cleared as soon as it is used, so that further calls repeat the same name until
                // someone sets the flag again.
                setNewTemplateName(false);
                const int number = stored.section(QLatin1Char('-'), -1).toInt();
                // The number has two digits, so 99 is followed by 01 and names may repeat within
                // one day.
                const int next = number >= 99 ? 1 : number + 1;
                current = today + QLatin1Char('-') + QStringLiteral("%1").arg(next, 2, 10, QLatin1Char('0'));
                setTemplateName(current);
            }
            return current.remove(QLatin1Char('-'));
        }
        // A new day starts at 01 whatever the flag says. Left set, the flag would make the next
        // call skip on to 02.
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
    // Built afresh on each call and not stored. Its title ends in 01 without consulting or moving
    // the counter of getTemplateName.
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
    // Records go in as toJson gives them; the Base64 background step of setTemplate is not applied
    // here.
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
