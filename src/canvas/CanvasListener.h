#pragma once
// The rules that turn pointer and key events over the canvas into controller operations: focus,
// selection by click, Shift-click and marquee, hover marks, the snapshot after a drag, the modifier
// flags, the key map and the hand-over to the owner's hooks. It takes plain event records, so it
// runs and is tested without a window; the canvas widget feeds it.

#include "CanvasInput.h"

#include <functional>

class InfiniteCanvasController;

class CanvasListener
{
public:
    explicit CanvasListener(InfiniteCanvasController &controller);

    // Asked by a press to give the canvas the keyboard focus.
    void setFocusRequest(std::function<void()> request) { _requestFocus = std::move(request); }
    // Whether the cursor region over the canvas currently shows no cursor of its own.
    void setCursorIsDeferring(std::function<bool()> query) { _cursorIsDeferring = std::move(query); }

    void onPointerDown(const CanvasPointerEvent &event);
    void onPointerMove(const CanvasPointerEvent &event);
    void onPointerUp(const CanvasPointerEvent &event);
    void onPointerHover(const CanvasPointerEvent &event);
    void onPointerCancel();
    void onDoubleTapDown(const CanvasPointerEvent &event);

    // Runs the modifier flags and every binding of the controller's key map that accepts the
    // event. True when at least one binding accepted it.
    bool onKey(const CanvasKeyEvent &event);
    // Whether some binding would accept the event, without running anything: the canvas claims
    // such keys before the window's own shortcuts see them.
    bool hasBindingFor(const CanvasKeyEvent &event);

    // Clears the modifier flags: the canvas lost the focus, so their key releases go elsewhere.
    void releaseModifiers();

    static bool accepts(const CanvasKeyActivator &activator, const CanvasKeyEvent &event);

private:
    void trackModifiers(const CanvasKeyEvent &event);

    InfiniteCanvasController &_controller;
    std::function<void()> _requestFocus;
    std::function<bool()> _cursorIsDeferring;
    // The press being handled was of the secondary button alone.
    bool _secondaryPress = false;
};
