#pragma once
// Small records of the service's site: home banners, the tutorial link, the dictionary of web
// addresses and the help questions.

#include "BeanFields.h"

struct BannerBean
{
    QString id;
    QString bannerId; // read from "bannerId" (the service) or "banner_id" (the cache)
    QString type;
    QString assets;  // picture address shown
    QString path_to; // web address opened on a click
    QString remark;
    int seq = 0;
    QString state;

    static BannerBean fromJson(const Json &json);
    Json toJson() const;
};

struct CourseBean
{
    QString link;

    static CourseBean fromJson(const Json &json) { return beanfields::readBean<CourseBean>(json); }
    Json toJson() const { return beanfields::writeBean(*this); }
    static auto fields() { return std::tuple(field("link", &CourseBean::link)); }
};

struct DictValueBean
{
    QString name;
    QString value;

    static DictValueBean fromJson(const Json &json) { return beanfields::readBean<DictValueBean>(json); }
    Json toJson() const { return beanfields::writeBean(*this); }
    static auto fields() { return std::tuple(field("name", &DictValueBean::name), field("value", &DictValueBean::value)); }
};

// Named values; four of them replace the built-in web addresses.
struct DictBean
{
    QString code;
    QList<DictValueBean> values;
    QString driverDownloadUrl = QStringLiteral("https://www.vellora.com/driver");
    QString driverDownloadUrlZhCn = QStringLiteral("https://www.vellora.cn/driver");
    QString companyUrl = QStringLiteral("https://www.vellora.com");
    QString companyUrlZhCn = QStringLiteral("https://www.vellora.cn");

    static DictBean fromJson(const Json &json);
    Json toJson() const { return beanfields::writeBean(*this); }
    static auto fields() { return std::tuple(field("code", &DictBean::code), field("values", &DictBean::values)); }
};

struct HelpBean
{
    QString issue; // the question
    QString answer;

    static HelpBean fromJson(const Json &json) { return beanfields::readBean<HelpBean>(json); }
    Json toJson() const { return beanfields::writeBean(*this); }
    static auto fields() { return std::tuple(field("issue", &HelpBean::issue), field("answer", &HelpBean::answer)); }
};
