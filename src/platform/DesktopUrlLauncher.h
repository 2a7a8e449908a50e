#pragma once
// The desktop's own handlers behind LaunchUtil: the default browser and dialler, and the file
// manager showing a file. The application installs one at start with LaunchUtil::setLauncher.

#include "LaunchUtil.h"

class DesktopUrlLauncher : public UrlLauncher
{
public:
    bool canLaunch(const QUrl &address) const override;
    bool launch(const QUrl &address) override;
    // Windows: explorer.exe with "/select,"; elsewhere the FileManager1 D-Bus service, or the
    // folder itself. The path always travels as one argument, never through a shell.
    void showInFolder(const QString &path) override;
};
