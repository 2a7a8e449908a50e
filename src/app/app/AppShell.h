#pragma once
// The running application above the data layer: the window, the data layer's host in it, and the
// template files waiting to open, fed by the command line and by later starts.

#include "PendingFiles.h"
#include "WindowApp.h"
#include "WindowAppHost.h"

#include <QObject>

class SingleInstance;

class AppShell : public QObject
{
    Q_OBJECT

public:
    // Hand-overs of later starts that reach `instance` open their file and raise the window.
    explicit AppShell(SingleInstance *instance, QObject *parent = nullptr);
    ~AppShell() override;

    WindowApp &window() { return m_window; }
    PendingFiles &pendingFiles() { return m_pending; }

    // Shows the window centred and focused; its home tab starts the application's work, and opens
    // the waiting files once the window is on screen.
    void start();

private:
    WindowApp m_window;
    WindowAppHost m_host;
    PendingFiles m_pending;
};
