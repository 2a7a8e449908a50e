#pragma once
// The wake lock as the tests see it: every enable and disable in order, and whether it is held.

#include "WakeLock.h"

#include <QStringList>

class RecordingWakeLock : public WakeLock
{
public:
    RecordingWakeLock() { WakeLockUtil::setWakeLock(this); }
    ~RecordingWakeLock() override { WakeLockUtil::setWakeLock(nullptr); }

    void enable() override
    {
        calls << QStringLiteral("enable");
        held = true;
    }
    void disable() override
    {
        calls << QStringLiteral("disable");
        held = false;
    }

    QStringList calls;
    bool held = false;
};
