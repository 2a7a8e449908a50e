#pragma once
// Keeping the computer awake while a long print run is sent: the platform's lock behind an
// interface, installed by the application (on Linux the login manager's inhibitor); without one
// nothing is held. Enabling twice holds one lock, disabling without a lock does nothing.

class WakeLock
{
public:
    virtual ~WakeLock() = default;
    virtual void enable() = 0;
    virtual void disable() = 0;
};

class WakeLockUtil
{
public:
    // Not owned; nullptr uninstalls.
    static void setWakeLock(WakeLock *lock);
    static void enable();
    static void disable();
};
