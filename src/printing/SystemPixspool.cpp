/*
 * Chooses at compile time between the Win32 package and, on every other platform, the CUPS package
 * with its Qt preferences dialog.
 */
#include "SystemPixspool.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include "PixspoolWin32.h"
#else
#include "CupsPreferencesDialog.h"
#include "PixspoolCups.h"
#endif

std::shared_ptr<pixspool::Pixspool> makeSystemPixspool()
{
#ifdef Q_OS_WIN
    return std::make_shared<pixspool::PixspoolWin32>();
#else
    return std::make_shared<pixspool::PixspoolCups>(std::string(), std::make_shared<CupsPreferencesDialog>());
#endif
}
