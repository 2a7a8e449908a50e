#pragma once
// How the missing font dialog ended.

#include <QMetaType>

enum class MissingFontDialogResult {
    cancel,          // the user declined the download
    download_done,   // every font was tried
    download_cancel, // the user stopped a running download
};
Q_DECLARE_METATYPE(MissingFontDialogResult)
