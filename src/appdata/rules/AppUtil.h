#pragma once
// What the application reads once at start (its version and the description of this computer), the
// lists the service publishes for everybody, and the version check. Each list is there at once:
// from the service when it answers, else from the copy cached by the last good load, else from the
// copy among the application's assets. A failed request or an empty answer never empties a list
// nor overwrites its cache. Everything runs on the user-interface thread; loaders are
// asynchronous and the last one to finish decides a list's content.

#include "AreaBean.h"
#include "ClassificationBean.h"
#include "DeviceConfigBean.h"
#include "FontGroupBean.h"
#include "JsonText.h"
#include "SiteBeans.h"
#include "TemplateListBeans.h"
#include "VersionBean.h"

#include <QObject>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// How a version check ended: the update dialog opened, the service offered nothing, or it did not
// answer (then nobody may say the application is up to date).
enum class UpdateCheck { offered, none, failed };

// The lists whose content may be stale: a screen that finds its list not fresh loads it again.
enum class RemoteList { fontGroups, shapes, areas, classifications, icons, symbols, commonUrl };

class AppUtil
{
public:
    using Done = std::function<void()>;

    // Once per process, after storage opened: hands the application version (the project version when the
    // platform reports none) and this computer's description to the service client.
    static void init();
    static QString appVersion();
    // The description as JSON text, as the feedback form sends it.
    static QString deviceInfo();

    // Printer models, label shapes, font groups, telephone regions and web addresses, not waited for;
    // `printerModelsLoaded` runs once the printer models' load has ended.
    static void loadOnceConfig(const QObject *context = nullptr, Done printerModelsLoaded = {});
    // Classifications, icons and symbols. Silent: `done` runs at once; else once all three ended.
    static void loadConfig(bool silence = true, const QObject *context = nullptr, Done done = {});
    // After a change of language: these lists and the tutorial link are fetched again.
    static void resetDataNet();
    // A quiet check offers only a version newer than the application's; a check the user asked for
    // always opens the dialog, which for a version that is not newer says the application is up to
    // date.
    static void updateApp(bool checkTip = true, bool silence = true, const QObject *context = nullptr,
                          std::function<void(UpdateCheck)> done = {});
    static SizeBean defaultTemplateSize(const QSizeF &sizeMm);

    static void loadFontGroups(const QObject *context = nullptr, Done done = {});
    static void loadShapes(const QObject *context = nullptr, Done done = {});
    static void loadDeviceConfig(const QObject *context = nullptr, Done done = {});
    static void loadAllPhoneCountry(const QObject *context = nullptr, Done done = {});
    static void loadAllArea(const QObject *context = nullptr, Done done = {});
    static void loadClassifications(const QObject *context = nullptr, Done done = {});
    static void loadIcons(const QObject *context = nullptr, Done done = {});
    static void loadSymbols(const QObject *context = nullptr, Done done = {});
    static void loadCommonUrl(const QObject *context = nullptr, Done done = {});
    static void loadCourse(const QObject *context = nullptr, std::function<void(CourseBean)> done = {});

    static const QList<FontGroupBean> &font_groups();
    static const QList<ShapeBean> &template_shapes();
    static const QList<DeviceConfigBean> &printer_config();
    static const QStringList &printer_config_names();
    static const QList<PhoneCountryBean> &all_phone_country();
    static const QList<AreaBean> &all_area();
    static const QList<ClassificationBean> &classification_structures();
    static const QList<ClassificationBean> &all_industry();
    static const QList<IconBean> &template_icons();
    static const QList<IconBean> &template_symbols();
    static const DictBean &commonUrlBean();
    static const CourseBean &course_mine();
    static const VersionBean &updateVersion();
    static bool isFresh(RemoteList list);

    // The classifications marked as industries among the top level and its direct children, in order.
    static QList<ClassificationBean> industriesOf(const QList<ClassificationBean> &tree);
    // The first top-level classification's first child, or itself when childless; nothing when empty.
    static std::optional<QString> firstSceneId(const QList<ClassificationBean> &tree);
    // Compares version numbers part by part (split on "."; a missing part is 0; a part counts by its
    // leading digits): negative, zero or positive.
    static int compareVersions(const QString &left, const QString &right);

    // Forgets every list and flag (between tests).
    static void clear();

private:
    static void setUpdateVersion(const VersionBean &latest);
    // Opens the update dialog for the latest version when the check's rules allow it.
    static bool offerUpdate(const VersionBean &latest, bool checkTip, bool silence);
};
