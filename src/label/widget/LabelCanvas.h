#pragma once
// The view of one label: the canvas widget for the label controller, hosted by the widget that
// owns the controller's disposal. The canvas builds the label's nodes under the controller before
// it paints them and again after every change, and repaints when a live date ticks.

#include "InfiniteCanvas.h"
#include "InfiniteCanvasController.h"
#include "LabelInheritedWidget.h"
#include "NodeDecoration.h"

#include <QPointer>
#include <QWidget>

#include <optional>


class LabelCanvas : public QWidget
{
    Q_OBJECT

public:
    // Without a background painter the controller keeps its own; without a decoration the canvas
    // keeps its default handles.
    explicit LabelCanvas(LabelCanvasController &controller,
                         InfiniteCanvasController::BackgroundPainter background = {},
                         std::optional<NodeDesktopDragDecoration> decoration = std::nullopt,
                         QWidget *parent = nullptr);

    InfiniteCanvas *canvas() const { return _canvas; }
    LabelInheritedWidget *host() const { return _host; }

private:
    QPointer<InfiniteCanvas> _canvas;
    QPointer<LabelInheritedWidget> _host;
};
