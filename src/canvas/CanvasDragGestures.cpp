/*
 * Turns the successive viewport points of a drag into controller and node changes, along two
 * start, update, end sequences: one pans the view or moves the selection, the other resizes a node
 * by a handle. Steps are measured from the point the previous call stored, so a start must come
 * first. Both sequences set the controller's drag start, which the listener's pointer-up reads to
 * tell a drag from a click; the end clears it and so has to follow that call.
 */
#include "CanvasDragGestures.h"

#include "CanvasGeometry.h"
#include "InfiniteCanvasController.h"
#include "NodeResize.h"

CanvasDragGestures::CanvasDragGestures(InfiniteCanvasController &controller) : _controller(controller) {}

void CanvasDragGestures::scaleStart(QPointF focalPoint)
{
    _controller.setDragStart(focalPoint);
    _controller.setLastPointerPosition(focalPoint);
    _lastFocalPoint = focalPoint;
}

void CanvasDragGestures::scaleUpdate(QPointF focalPoint, double scale)
{
    InfiniteCanvasController &c = _controller;
    c.setLastPointerPosition(focalPoint);
    const QPointF movement = focalPoint - _lastFocalPoint;
    _lastFocalPoint = focalPoint;
    // Space wins over Control, and Control alone leaves the selection where it is. At scale 2, a
    // movement of 10 viewport units pans by 5.
    if (!c.mouseDown())
        c.setScale(scale);
    else if (c.spacePressed())
        c.pan(movement / c.getScale()); // the content follows the pointer at any zoom
    else if (!c.controlPressed())
        c.moveSelection(focalPoint);
}

void CanvasDragGestures::scaleEnd()
{
    _controller.setDragStart(std::nullopt);
}

void CanvasDragGestures::handleDragStart(const QString &nodeKey, NodeDecorationPosition position, QPointF point)
{
    _controller.setHandleDragging(true);
    _controller.setDragStart(point);
    _handle = HandleDrag{nodeKey, position, _controller.toLocal(point)};
}

void CanvasDragGestures::handleDragUpdate(QPointF point)
{
    if (!_handle)
        return;
    const QPointF canvasPoint = _controller.toLocal(point);
    const QPointF movement = canvasPoint - _handle->lastCanvasPoint;
    // Stored even when the node is no longer found, so that no step is counted twice.
    _handle->lastCanvasPoint = canvasPoint;
    if (const CanvasNodePtr node = _controller.getNode(_handle->nodeKey)) {
        // The handle lies inside the node's rotation: its movement counts in the node's own axes,
        // and a side handle only sees the movement along its axis.
        QPointF local = CanvasGeometry::rotate(movement, QPointF(), -node->angle());
        // For a node at 90 degrees, a canvas movement of (0, 10) has become (10, 0) here: a
        // horizontal side keeps all of it, a vertical side none.
        if (NodeHandles::isHorizontalSide(_handle->position))
            local.setY(0);
        else if (NodeHandles::isVerticalSide(_handle->position))
            local.setX(0);
        NodeResize::applyHandleDrag(*node, _handle->position, local, _controller.mouseDown());
    }
    _controller.setLastPointerPosition(point);
}

void CanvasDragGestures::handleDragEnd()
{
    if (_handle) {
        if (const CanvasNodePtr node = _controller.getNode(_handle->nodeKey))
            node->panEndResize();
    }
    _handle.reset();
    _controller.setHandleDragging(false);
    _controller.setDragStart(std::nullopt);
}
