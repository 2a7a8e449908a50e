#pragma once
// The latest version of the application as the service announces it.

#include "BeanFields.h"

struct VersionBean
{
    QString id;
    QString ctime;
    QString cuid;
    QString cuname;
    QString version; // digits and points only: every "v" and "V" is dropped when read
    QString platform;
    QString state;
    QString time_release;
    QString level;
    QString remark;
    QString link; // download address
    QString app;
    QString content; // release notes
    QString mode;    // "TIP" offered, "FORCE" required
    QString tip_frequency;

    static VersionBean fromJson(const Json &json);
    Json toJson() const { return beanfields::writeBean(*this); }
    bool tip_days() const { return tip_frequency == u"DAYS"; }

    static auto fields()
    {
        using B = VersionBean;
        return std::tuple(field("id", &B::id), field("ctime", &B::ctime), field("cuid", &B::cuid), field("cuname", &B::cuname),
                          field("version", &B::version), field("platform", &B::platform), field("state", &B::state),
                          field("time_release", &B::time_release), field("level", &B::level), field("remark", &B::remark),
                          field("link", &B::link), field("app", &B::app), field("content", &B::content), field("mode", &B::mode),
                          field("tip_frequency", &B::tip_frequency));
    }
};
