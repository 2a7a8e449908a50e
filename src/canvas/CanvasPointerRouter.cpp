#include "CanvasPointerRouter.h"

#include "CanvasGeometry.h"
#include "InfiniteCanvasController.h"
#include "NodeFrame.h"

#include <QLineF>

#include <cmath>

CanvasPointerRouter::CanvasPointerRouter(InfiniteCanvasController &controller)
    : _controller(controller), _listener(controller), _gestures(controller)
{
    _decoration.handleColor = QColor::fromRgba(0xFF3370FF);
}

CanvasPointerRouter::FrameHit CanvasPointerRouter::frameHitAt(QPointF viewportPoint) const
{
    const QPointF canvasPoint = _controller.toLocal(viewportPoint);
    if (!QRectF(QPointF(), _controller.labelSize()).contains(canvasPoint))
        return {};
    const QList<CanvasNodePtr> &nodes = _controller.nodes();
    for (auto it = nodes.crbegin(); it != nodes.crend(); ++it) {
        const InfiniteCanvasNode &node = **it;
        const QPointF local = NodeFrame::boxToCanvas(node).inverted().map(canvasPoint);
        if (NodeFrame::showsDecoration(node, _controller)) {
            const NodeDesktopDragDecoration decoration = NodeFrame::decorationFor(node, _decoration);
            if (node.lock()) {
                if (NodeFrame::badgeRect(node, decoration, _controller).contains(local))
                    return BadgeHit{node.key()};
            } else {
                const std::vector<NodeDecorationPosition> shown = decoration.shownHandles();
                for (auto handle = shown.crbegin(); handle != shown.crend(); ++handle) {
                    if (NodeFrame::handleRect(*handle, node, _controller).contains(local))
                        return HandleHit{node.key(), *handle};
                }
            }
        }
        if (QRectF(QPointF(), node.realSize()).contains(local))
            return {};
    }
    return {};
}

void CanvasPointerRouter::pointerDown(const CanvasPointerEvent &event)
{
    // A second button pressed during a press changes nothing: one press, one release.
    if (_pressed)
        return;
    // What lies under the press is decided before any rule changes the selection. Handles and
    // badges answer the primary button only.
    if (!_controller.nodes().isEmpty())
        _controller.updateHandleMetrics();
    _pressTarget = event.button == Qt::LeftButton ? frameHitAt(event.position) : FrameHit{};
    _pressed = true;
    _dragging = false;
    _pressPoint = event.position;
    _listener.onPointerDown(event);
}

void CanvasPointerRouter::pointerDoubleDown(const CanvasPointerEvent &event)
{
    // The toolkit announces a double click right after the second press, which has gone through
    // pointerDown already; a double click that comes alone is that press too. One of another
    // button during a press changes nothing.
    if (!_pressed)
        pointerDown(event);
    else if (event.position != _pressPoint)
        return;
    _listener.onDoubleTapDown(event);
}

void CanvasPointerRouter::pointerMove(const CanvasPointerEvent &event)
{
    _listener.onPointerMove(event);
    if (!_pressed || std::holds_alternative<BadgeHit>(_pressTarget))
        return;
    const auto *handle = std::get_if<HandleHit>(&_pressTarget);
    if (!_dragging) {
        if (QLineF(_pressPoint, event.position).length() <= dragSlop)
            return;
        _dragging = true;
        if (handle)
            _gestures.handleDragStart(handle->nodeKey, handle->position, _pressPoint);
        else
            _gestures.scaleStart(_pressPoint);
    }
    if (handle)
        _gestures.handleDragUpdate(event.position);
    else
        _gestures.scaleUpdate(event.position);
}

void CanvasPointerRouter::pointerUp(const CanvasPointerEvent &event)
{
    if (!_pressed || event.buttons != Qt::NoButton)
        return;
    if (const auto *badge = std::get_if<BadgeHit>(&_pressTarget)) {
        // The badge unlocks (or locks) its node; no undo step of its own.
        if (const CanvasNodePtr node = _controller.getNode(badge->nodeKey)) {
            InfiniteCanvasNode::Update unlock;
            unlock.lock = !node->lock();
            node->update(unlock);
            node->notifyListeners();
        }
    }
    _listener.onPointerUp(event);
    endGesture();
}

void CanvasPointerRouter::pointerCancel()
{
    _listener.onPointerCancel();
    endGesture();
}

void CanvasPointerRouter::endGesture()
{
    if (_dragging) {
        if (std::holds_alternative<HandleHit>(_pressTarget))
            _gestures.handleDragEnd();
        else
            _gestures.scaleEnd();
    }
    _pressed = false;
    _dragging = false;
    _pressTarget = {};
}

void CanvasPointerRouter::pointerHover(const CanvasPointerEvent &event)
{
    _listener.onPointerHover(event);
}

void CanvasPointerRouter::pinch(QPointF position, double factor)
{
    if (!_controller.canvasMoveEnabled() || factor <= 0)
        return;
    _controller.setLastPointerPosition(position);
    _controller.zoom(factor);
}

void CanvasPointerRouter::wheel(const CanvasWheelEvent &event)
{
    InfiniteCanvasController &c = _controller;
    if (!c.canvasMoveEnabled())
        return;
    if (event.modifiers.testFlag(Qt::ControlModifier)) {
        if (event.delta.y() == 0)
            return;
        c.setLastPointerPosition(event.position);
        c.zoom(std::exp(-event.delta.y() / wheelZoomFactor));
        return;
    }
    // Shift turns a vertical wheel into a horizontal scroll. The content moves against the delta.
    const QPointF delta = event.modifiers.testFlag(Qt::ShiftModifier) ? QPointF(event.delta.y(), event.delta.x())
                                                                       : event.delta;
    c.pan(-delta / c.getScale());
}
