#pragma once
// A window with the popup layer installed and the application's texts in the control kit, as the
// previews find them in the main window; the toasts it showed, in order.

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

    QStringList toasts;

private:
    std::unique_ptr<QWidget> _window;
    BWOverlayService *_layer = nullptr;
};
