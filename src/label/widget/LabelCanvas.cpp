/*
 * Applies the optional painter and decoration, then nests the canvas in its host and the host in
 * this widget's layout.
 */
#include "LabelCanvas.h"

#include "InfiniteCanvas.h"
#include "LabelInheritedWidget.h"
#include "state/LabelCanvasController.h"

#include <QVBoxLayout>

LabelCanvas::LabelCanvas(LabelCanvasController &controller, InfiniteCanvasController::BackgroundPainter background,
                         std::optional<NodeDesktopDragDecoration> decoration, QWidget *parent)
    : QWidget(parent)
{
    if (background)
        controller.setBackgroundPainter(std::move(background));
    _canvas = new InfiniteCanvas(&controller);
    if (decoration)
        _canvas->setDecoration(*decoration);
    // The canvas was created without a parent; the host's layout adopts it, so Qt deletes it along
    // with the host.
    _host = new LabelInheritedWidget(controller, _canvas, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_host);
    setFocusProxy(_host);
}
