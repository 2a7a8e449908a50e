/*
 * Keeps the application's remote lists in one static record and fills them from the service. A
 * loader sends a request built by ServiceApi and puts the outcome into the record, where the
 * getters read it by reference. Most lists go through loadCacheFirst, which is handed the list,
 * its freshness flag, its cache reader and writer and the name of a bundled file; classifications,
 * common addresses and the course handle their replies here because each needs steps of its own.
 * init() has to come before appVersion() and deviceInfo(), which read back what it hands to
 * NetInterceptor.
 */
#include "AppUtil.h"

#include "CacheUtil.h"
#include "CachedLists.h"
#include "ContextGuard.h"
#include "DeviceInfo.h"
#include "NetInterceptor.h"
#include "RemoteListLoader.h"
#include "ServiceApi.h"
#include "UnitUtil.h"

#include <QCoreApplication>

#include <array>
#include <memory>

namespace {

// Loaders hold plain pointers into this record until their replies arrive, so it must live as long
// as the program and never be moved or rebuilt elsewhere.
struct AppLists
{
    QList<FontGroupBean> font_groups;
    QList<ShapeBean> template_shapes;
    QList<DeviceConfigBean> printer_config;
    // Derived from printer_config when its load ends, with one name for each model in the same
    // order.
    QStringList printer_config_names;
    QList<PhoneCountryBean> all_phone_country;
    QList<AreaBean> all_area;
    QList<ClassificationBean> classification_structures;
    // Derived from classification_structures and rebuilt with it, so the two must be changed
    // together.
    QList<ClassificationBean> all_industry;
    QList<IconBean> template_icons;
    QList<IconBean> template_symbols;
    DictBean commonUrlBean;
    CourseBean course_mine;
    VersionBean updateVersion;
    std::array<bool, 7> fresh{}; // by RemoteList; the addresses stay while loaders are out
};

AppLists &lists()
{
    static AppLists state;
    return state;
}

bool *freshFlag(RemoteList list)
{
    // The enum value is the index, and at() throws for a value beyond the array: a new RemoteList
    // entry needs a larger array.
    return &lists().fresh.at(size_t(list));
}

using remotelist::CachedList;
using remotelist::loadCacheFirst;

} // namespace

// The application version must already be set on QCoreApplication, since it is read here and
// handed on. The update check later compares the service's version with the one appVersion()
// gives.
void AppUtil::init()
{
    NetInterceptor::setStartInfo(QCoreApplication::applicationVersion(), DeviceInfo::systemDeviceInfo());
}

QString AppUtil::appVersion()
{
    return NetInterceptor::appVersion();
}

QString AppUtil::deviceInfo()
{
    return jsontext::encodeToString(NetInterceptor::deviceInfo());
}

// Starts five independent loads. The callback belongs to the printer models alone, so the other
// four may still be under way when it runs.
void AppUtil::loadOnceConfig(const QObject *context, Done printerModelsLoaded)
{
    loadDeviceConfig(context, std::move(printerModelsLoaded));
    loadShapes();
    loadFontGroups();
    loadAllPhoneCountry();
    loadCommonUrl();
}

// With silence the callback runs at once, before the replies are in, so it says nothing about the
// lists. Without it the callback runs after all three loads have ended, whether they succeeded or
// not.
void AppUtil::loadConfig(bool silence, const QObject *context, Done done)
{
    Done deliver = guardedBy(context, std::move(done));
    if (silence) {
        loadClassifications();
        loadIcons();
        loadSymbols();
        deliver();
        return;
    }
    // Shared, because each loader gets its own copy of oneEnded and all copies must count down the
    // same number: 3, 2, 1, and the third end delivers.
    auto remaining = std::make_shared<int>(3);
    const Done oneEnded = [remaining, deliver] {
        if (--*remaining == 0)
            deliver();
    };
    // The loads get no context of their own; the guard sits on deliver alone, so the countdown
    // does not depend on the caller's context.
    loadClassifications(nullptr, oneEnded);
    loadIcons(nullptr, oneEnded);
    loadSymbols(nullptr, oneEnded);
}

// Only marks these lists as not fresh: their contents stay readable until the next load replaces
// them. The course has no flag here, so it is emptied instead.
void AppUtil::resetDataNet()
{
    *freshFlag(RemoteList::icons) = false;
    *freshFlag(RemoteList::classifications) = false;
    *freshFlag(RemoteList::fontGroups) = false;
    lists().course_mine = CourseBean();
}

SizeBean AppUtil::defaultTemplateSize(const QSizeF &sizeMm)
{
    return SizeBean{sizeMm.width(), sizeMm.height(), UnitUtil::inch(sizeMm.width()), UnitUtil::inch(sizeMm.height())};
}

void AppUtil::loadFontGroups(const QObject *context, Done done)
{
    loadCacheFirst<FontGroupBean>(ServiceApi::fontGroups(),
                                  {&lists().font_groups, freshFlag(RemoteList::fontGroups), &CachedLists::readFontGroups,
                                   &CachedLists::writeFontGroups, QStringLiteral("font_groups.json"), false},
                                  guardedBy(context, std::move(done)));
}

void AppUtil::loadShapes(const QObject *context, Done done)
{
    loadCacheFirst<ShapeBean>(ServiceApi::specificationShapes(),
                              {&lists().template_shapes, freshFlag(RemoteList::shapes), &CachedLists::readTemplateShapes,
                               &CachedLists::writeTemplateShapes, QStringLiteral("template_shapes.json"), false},
                              guardedBy(context, std::move(done)));
}

void AppUtil::loadDeviceConfig(const QObject *context, Done done)
{
    // The null pointer stands where other lists pass their freshness flag, so nothing in the
    // record tells whether the printer models are fresh.
    loadCacheFirst<DeviceConfigBean>(ServiceApi::deviceStructure(),
                                     {&lists().printer_config, nullptr, &CachedLists::readDeviceConfig, &CachedLists::writeDeviceConfig,
                                      QStringLiteral("device_config.json"), true},
                                     [done = guardedBy(context, std::move(done))] {
                                         // The names are rebuilt outside the guard, which wraps
                                         // only the caller's callback, and before that callback
                                         // runs, so it finds models and names in step.
                                         QStringList names;
                                         for (const DeviceConfigBean &model : lists().printer_config)
                                             names.append(model.name);
                                         lists().printer_config_names = names;
                                         done();
                                     });
}

void AppUtil::loadAllPhoneCountry(const QObject *context, Done done)
{
    loadCacheFirst<PhoneCountryBean>(ServiceApi::areaCountries(),
                                     {&lists().all_phone_country, nullptr, &CachedLists::readAllPhoneCountry,
                                      &CachedLists::writeAllPhoneCountry, QStringLiteral("phone_country.json"), true},
                                     guardedBy(context, std::move(done)));
}

void AppUtil::loadAllArea(const QObject *context, Done done)
{
    loadCacheFirst<AreaBean>(ServiceApi::areaList(),
                             {&lists().all_area, freshFlag(RemoteList::areas), &CachedLists::readAllArea, &CachedLists::writeAllArea,
                              QStringLiteral("area.json"), true},
                             guardedBy(context, std::move(done)));
}

void AppUtil::loadIcons(const QObject *context, Done done)
{
    // Icons and symbols come from the same endpoint and differ only in the type sent. Each keeps
    // its own list, flag and cache, so neither load overwrites the other.
    loadCacheFirst<IconBean>(ServiceApi::iconGather(QStringLiteral("EXPRESSION")),
                             {&lists().template_icons, freshFlag(RemoteList::icons), &CachedLists::readTemplateIcons,
                              &CachedLists::writeTemplateIcons, QStringLiteral("template_icons.json"), false},
                             guardedBy(context, std::move(done)));
}

void AppUtil::loadSymbols(const QObject *context, Done done)
{
    loadCacheFirst<IconBean>(ServiceApi::iconGather(QStringLiteral("SYMBOL")),
                             {&lists().template_symbols, freshFlag(RemoteList::symbols), &CachedLists::readTemplateSymbols,
                              &CachedLists::writeTemplateSymbols, QStringLiteral("template_symbols.json"), false},
                             guardedBy(context, std::move(done)));
}

// The flag is dropped before the request goes out, so the tree counts as not fresh until a usable
// reply arrives, though the old one stays readable meanwhile.
void AppUtil::loadClassifications(const QObject *context, Done done)
{
    *freshFlag(RemoteList::classifications) = false;
    netClient().send<QList<ClassificationBean>>(
        ServiceApi::classificationStructures(), &remotelist::serviceList<ClassificationBean>, nullptr,
        [done = guardedBy(context, std::move(done))](std::optional<QList<ClassificationBean>> answer) {
            QList<ClassificationBean> &tree = lists().classification_structures;
            // An empty list is treated like a failure: it would otherwise replace the cached tree
            // and leave no scene or industry to choose.
            if (answer && !answer->isEmpty()) {
                tree = *answer;
                *freshFlag(RemoteList::classifications) = true;
                CachedLists::writeClassifications(tree);
            } else {
                // The copy taken here is not written back and leaves the flag false, so isFresh()
                // still tells that the service has not delivered.
                tree = remotelist::cachedOrAsset<ClassificationBean>(&CachedLists::readClassifications,
                                                                     QStringLiteral("classification_structures.json"));
            }
            // Runs for the service's tree and the fallback alike, so the industries never belong
            // to an earlier tree.
            lists().all_industry = industriesOf(tree);
            // An empty tree has no first scene, and the stored one is then kept.
            if (const std::optional<QString> first = firstSceneId(tree))
                CacheUtil::setSceneFirst(*first);
            done();
        });
}

void AppUtil::loadCommonUrl(const QObject *context, Done done)
{
    *freshFlag(RemoteList::commonUrl) = false;
    netClient().send<DictBean>(ServiceApi::dictionaryPicker(QStringLiteral("urlconfig")), &DictBean::fromJson, nullptr,
                               [done = guardedBy(context, std::move(done))](std::optional<DictBean> answer) {
                                   // There is no fallback copy: after a failure the addresses from
                                   // an earlier reply stay in use, only no longer marked fresh.
                                   if (answer) {
                                       lists().commonUrlBean = *answer;
                                       *freshFlag(RemoteList::commonUrl) = true;
                                   }
                                   done();
                               });
}

void AppUtil::loadCourse(const QObject *context, std::function<void(CourseBean)> done)
{
    netClient().send<CourseBean>(ServiceApi::tutorial(QStringLiteral("MINE")), &CourseBean::fromJson, nullptr,
                                 [done = guardedBy(context, std::move(done))](std::optional<CourseBean> answer) {
                                     // Sources are tried in order: the service, the cache, the
                                     // bundled file. If none gives a course, the empty one is
                                     // stored and passed on, so the callback runs in every case.
                                     // Only the service's answer is written to the cache.
                                     CourseBean course;
                                     if (answer) {
                                         course = *answer;
                                         CachedLists::writeCourse(course);
                                     } else if (std::optional<CourseBean> cached = CachedLists::readCourse()) {
                                         course = *cached;
                                     } else if (std::optional<Json> copy = remotelist::assetJson(QStringLiteral("course_mine.json"));
                                                copy && copy->is_object()) {
                                         course = CourseBean::fromJson(*copy);
                                     }
                                     lists().course_mine = course;
                                     done(course);
                                 });
}

// The getters return references into the static record. They stay valid, but their contents change
// when a load ends or clear() runs, so copy what must outlast that.
const QList<FontGroupBean> &AppUtil::font_groups() { return lists().font_groups; }
const QList<ShapeBean> &AppUtil::template_shapes() { return lists().template_shapes; }
const QList<DeviceConfigBean> &AppUtil::printer_config() { return lists().printer_config; }
const QStringList &AppUtil::printer_config_names() { return lists().printer_config_names; }
const QList<PhoneCountryBean> &AppUtil::all_phone_country() { return lists().all_phone_country; }
const QList<AreaBean> &AppUtil::all_area() { return lists().all_area; }
const QList<ClassificationBean> &AppUtil::classification_structures() { return lists().classification_structures; }
const QList<ClassificationBean> &AppUtil::all_industry() { return lists().all_industry; }
const QList<IconBean> &AppUtil::template_icons() { return lists().template_icons; }
const QList<IconBean> &AppUtil::template_symbols() { return lists().template_symbols; }
const DictBean &AppUtil::commonUrlBean() { return lists().commonUrlBean; }
const CourseBean &AppUtil::course_mine() { return lists().course_mine; }
const VersionBean &AppUtil::updateVersion() { return lists().updateVersion; }

bool AppUtil::isFresh(RemoteList list)
{
    return *freshFlag(list);
}

// The update check stores its answer here, and an empty version when the request failed, so an
// earlier answer does not linger.
void AppUtil::setUpdateVersion(const VersionBean &latest)
{
    lists().updateVersion = latest;
}

// Looks at two levels only, the top entries and their direct children. A child is tested even if
// its parent is no industry, and a matching parent comes before its matching children.
QList<ClassificationBean> AppUtil::industriesOf(const QList<ClassificationBean> &tree)
{
    QList<ClassificationBean> industries;
    for (const ClassificationBean &top : tree) {
        if (top.is_industry == 1)
            industries.append(top);
        for (const ClassificationBean &child : top.children) {
            if (child.is_industry == 1)
                industries.append(child);
        }
    }
    return industries;
}

// Prefers the first child of the first top entry: if the first entry "5" has children "51" and
// "52", the result is "51"; without children it is "5".
std::optional<QString> AppUtil::firstSceneId(const QList<ClassificationBean> &tree)
{
    if (tree.isEmpty())
        return std::nullopt;
    const ClassificationBean &first = tree.first();
    return first.children.isEmpty() ? first.id : first.children.first().id;
}

void AppUtil::clear()
{
    // Assigns into the existing record, which empties the lists, flags and stored version while
    // every address handed to a loader stays valid.
    lists() = AppLists();
}
