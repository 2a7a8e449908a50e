#pragma once
// The service's lists kept between runs as their records: in the settings store, and the
// telephone regions and areas as files in the lists folder.

#include "AreaBean.h"
#include "ClassificationBean.h"
#include "DeviceConfigBean.h"
#include "FontGroupBean.h"
#include "SiteBeans.h"
#include "TemplateBean.h"
#include "TemplateListBeans.h"

#include <QList>
#include <QString>

#include <optional>

class CachedLists
{
public:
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

    static constexpr int customTemplateLimit = 20;
};
