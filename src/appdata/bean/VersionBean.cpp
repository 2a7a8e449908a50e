/*
 * Reads a version record and turns "V1.4.0" into "1.4.0".
 */
#include "VersionBean.h"

VersionBean VersionBean::fromJson(const Json &json)
{
    VersionBean version = beanfields::readBean<VersionBean>(json);
    version.version.remove(QLatin1Char('v'), Qt::CaseInsensitive);
    return version;
}
