#include "SystemPixspool.h"

#include "CupsPreferencesDialog.h"
#include "PixspoolCups.h"

std::shared_ptr<pixspool::Pixspool> makeSystemPixspool()
{
    return std::make_shared<pixspool::PixspoolCups>(std::string(), std::make_shared<CupsPreferencesDialog>());
}
