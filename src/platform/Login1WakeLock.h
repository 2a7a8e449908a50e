#pragma once
// The login manager's inhibitor (org.freedesktop.login1 on the system bus): while enabled, the
// manager holds back sleep and idle for as long as this object keeps the descriptor it handed out.
// The call is asynchronous, so the interface never waits for the bus; a lock given up before the
// answer came is dropped on arrival.

#include "WakeLock.h"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>

class Login1WakeLock : public QObject, public WakeLock
{
    Q_OBJECT

public:
    explicit Login1WakeLock(const QDBusConnection &bus = QDBusConnection::systemBus(), QObject *parent = nullptr);

    void enable() override;
    void disable() override;

    // A descriptor is held now.
    bool isHeld() const { return _held.isValid(); }

signals:
    // The manager answered an enable: with a descriptor, or refused (no login manager, no right).
    void answered(bool held);

private:
    QDBusConnection _bus;
    bool _wanted = false;
    bool _asking = false;
    QDBusUnixFileDescriptor _held;
};
