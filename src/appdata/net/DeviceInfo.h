#pragma once
// This computer's description, as the service reads it from the "x-device-info" header and the
// feedback form.

#include "JsonText.h"

#include <QString>

class DeviceInfo
{
public:
    // {"name", "os", "platform"} in this order, each only when non-empty.
    static Json phoneInfo(const QString &name, const QString &os, const QString &platform);
    // The "platform" of the description (QSysInfo's names): "Window " and the version on Windows,
    // the kernel and its version elsewhere; empty when the version is unknown.
    static QString devicePlatform(const QString &productType, const QString &productVersion, const QString &kernelType,
                                  const QString &kernelVersion);
    static Json systemDeviceInfo();
};
