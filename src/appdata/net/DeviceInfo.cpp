/*
 * Builds the JSON description of this computer from what QSysInfo reports. systemDeviceInfo
 * gathers the values, devicePlatform settles the platform wording, and phoneInfo drops empty
 * entries; the first two steps take plain strings, so they can be run with another system's
 * values.
 */
#include "DeviceInfo.h"

#include <QSysInfo>

Json DeviceInfo::phoneInfo(const QString &name, const QString &os, const QString &platform)
{
    Json device = Json::object();
    if (!name.isEmpty())
        device["name"] = jsontext::fromQString(name);
    if (!os.isEmpty())
        device["os"] = jsontext::fromQString(os);
    if (!platform.isEmpty())
        device["platform"] = jsontext::fromQString(platform);
    return device;
}

QString DeviceInfo::devicePlatform(const QString &productType, const QString &productVersion, const QString &kernelType,
                                  const QString &kernelVersion)
{
    // The service knows Windows by "Window " and its version; other systems by their kernel.
    if (productType == u"windows")
        return productVersion.isEmpty() ? QString() : QStringLiteral("Window ") + productVersion;
    // "linux" and "6.1" give "linux 6.1"; trimming removes the joining space when either part is
    // empty.
    return (kernelType + QLatin1Char(' ') + kernelVersion).trimmed();
}

Json DeviceInfo::systemDeviceInfo()
{
    return phoneInfo(QSysInfo::machineHostName(), QSysInfo::prettyProductName(),
                     devicePlatform(QSysInfo::productType(), QSysInfo::productVersion(), QSysInfo::kernelType(), QSysInfo::kernelVersion()));
}
