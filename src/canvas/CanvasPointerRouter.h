#pragma once
// Routes the pointer events over the canvas the way the canvas's layers receive them: the
// listener's rules see every event first, then a press on a resize handle or lock badge goes to
// that handle, and any other press that moves past the drag slop becomes a drag of the selection
// (or a pan with Space). Wheel turns pan and, with Control, zoom about the pointer. Takes plain
// event records; the canvas widget feeds it.

#include "CanvasDragGestures.h"
#include "CanvasListener.h"
#include "NodeDecoration.h"

#include <optional>
#include <variant>

class InfiniteCanvasController;

class CanvasPointerRouter
{
public:
    // A press must move this many viewport pixels before it counts as a drag.
    static constexpr double dragSlop = 2;
    static constexpr double wheelZoomFactor = 400;

    explicit CanvasPointerRouter(InfiniteCanvasController &controller);

    CanvasListener &listener() { return _listener; }
    void setDecoration(const NodeDesktopDragDecoration &decoration) { _decoration = decoration; }
    const NodeDesktopDragDecoration &decoration() const { return _decoration; }

    void pointerDown(const CanvasPointerEvent &event);
    // The second press of a double click.
    void pointerDoubleDown(const CanvasPointerEvent &event);
    void pointerMove(const CanvasPointerEvent &event);
    void pointerUp(const CanvasPointerEvent &event);
    void pointerHover(const CanvasPointerEvent &event);
    void pointerCancel();
    void wheel(const CanvasWheelEvent &event);
    // A trackpad pinch: zoom by `factor` about the pointer.
    void pinch(QPointF position, double factor);

    struct HandleHit
    {
        QString nodeKey;
        NodeDecorationPosition position;
    };
    struct BadgeHit
    {
        QString nodeKey;
    };
    using FrameHit = std::variant<std::monostate, HandleHit, BadgeHit>;
    // The handle or badge under a viewport point, front-most first; a node body in front of a
    // handle hides it, and nothing outside the label's rectangle is hit.
    FrameHit frameHitAt(QPointF viewportPoint) const;

    bool handleDragActive() const { return _pressed && std::holds_alternative<HandleHit>(_pressTarget); }

private:
    void endGesture();

    InfiniteCanvasController &_controller;
    CanvasListener _listener;
    CanvasDragGestures _gestures;
    NodeDesktopDragDecoration _decoration;
    bool _pressed = false;
    bool _dragging = false;
    QPointF _pressPoint;
    FrameHit _pressTarget;
};
