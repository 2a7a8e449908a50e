/*
 * Keeps one flag for the whole process, which both functions reach through the same reference.
 */
#include "MouseConnection.h"

#include <QPointingDevice>

namespace {

bool mouseReported()
{
    for (const QInputDevice *device : QInputDevice::devices()) {
        if (device->type() == QInputDevice::DeviceType::Mouse || device->type() == QInputDevice::DeviceType::TouchPad)
            return true;
    }
    return QPointingDevice::primaryPointingDevice()->type() == QInputDevice::DeviceType::Mouse;
}

bool &connectedFlag()
{
    // The devices are scanned once, at first use; one plugged in later changes nothing until
    // setMouseConnected is called.
    static bool connected = mouseReported();
    return connected;
}

} // namespace

bool mouseConnected()
{
    return connectedFlag();
}

void setMouseConnected(bool connected)
{
    connectedFlag() = connected;
}
