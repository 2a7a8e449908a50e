#pragma once
// The drag gestures over the canvas: moving the selection or panning the view with Space (the
// viewer's scale callbacks), and dragging one of a node's resize handles. Every point is a
// viewport position, so the distance the pointer-up rule measures is in one coordinate space.

#include "NodeDecoration.h"

#include <QPointF>
#include <QString>

#include <optional>

class InfiniteCanvasController;

class CanvasDragGestures
{
public:
    explicit CanvasDragGestures(InfiniteCanvasController &controller);

    void scaleStart(QPointF focalPoint);
    void scaleUpdate(QPointF focalPoint, double scale = 1.0);
    void scaleEnd();

    void handleDragStart(const QString &nodeKey, NodeDecorationPosition position, QPointF point);
    void handleDragUpdate(QPointF point);
    void handleDragEnd();

private:
    struct HandleDrag
    {
        QString nodeKey;
        NodeDecorationPosition position;
        QPointF lastCanvasPoint;
    };

    InfiniteCanvasController &_controller;
    QPointF _lastFocalPoint;
    std::optional<HandleDrag> _handle;
};
