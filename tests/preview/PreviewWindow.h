#pragma once
// A window with the popup layer installed and the application's texts in the control kit, as the
// previews find them in the main window; the toasts it showed, in order, and the message shown.

#include "design/dialog/BWOverlayService.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class PreviewWindow
{
public:
    PreviewWindow();
    ~PreviewWindow();

    QWidget *window() const { return _window.get(); }
    BWOverlayService *layer() const { return _layer; }
    // The `View` on screen in the window (a closed popup's view may linger until it is deleted).
    template<typename View>
    View *shown() const
    {
        for (View *view : _window->findChildren<View *>())
            if (view->isVisible())
                return view;
        return nullptr;
    }

    // What the user was told: the toasts, then the message still shown that waits to be read.
    QStringList said() const;
    // A message as the user reads it: without the marks that say where its lines may break.
    static QString asRead(const QString &shown);

    QStringList toasts;

private:
    std::unique_ptr<QWidget> _window;
    BWOverlayService *_layer = nullptr;
};
