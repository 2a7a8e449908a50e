/*
 * Moves activation between a bare raster window and the application's widgets, waiting each time
 * until the window system has carried it out.
 */
#include "AnotherProgram.h"

#include "WaitFor.h"

#include <QApplication>
#include <QRasterWindow>
#include <QWidget>

std::unique_ptr<QWindow> anotherProgramTakesTheKeyboard()
{
    auto window = std::make_unique<QRasterWindow>();
    window->resize(300, 200);
    window->show();
    window->requestActivate();
    QWindow *shown = window.get();
    // activeWindow() knows widget windows only, so null means none of them is active.
    if (!waitFor([shown] { return shown->isActive() && QApplication::activeWindow() == nullptr; }))
        return nullptr;
    return window;
}

testing::AssertionResult backToWindow(QWidget *window)
{
    window->activateWindow();
    return waitFor([window] { return window->isActiveWindow(); });
}
