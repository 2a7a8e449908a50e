/*
 * Passes enable and disable to the installed lock, which must be uninstalled before it is
 * destroyed.
 */
#include "WakeLock.h"

namespace {

WakeLock *installed = nullptr;

} // namespace

void WakeLockUtil::setWakeLock(WakeLock *lock)
{
    installed = lock;
}

void WakeLockUtil::enable()
{
    if (installed)
        installed->enable();
}

void WakeLockUtil::disable()
{
    if (installed)
        installed->disable();
}
