#pragma once
// Plain records of the pointer and key events the canvas hands to its owner's hooks, so that the
// controller can be driven and tested without a window.

#include <QPointF>
#include <Qt>

#include <functional>
#include <utility>
#include <vector>

struct CanvasPointerEvent
{
    QPointF position; // viewport coordinates
    Qt::MouseButton button = Qt::LeftButton;
    Qt::MouseButtons buttons = Qt::LeftButton;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    // Screen coordinates, for what opens at the pointer (a menu); the origin when no window sent it.
    QPointF globalPosition = {};

    bool isSecondaryButton() const { return button == Qt::RightButton; }
};

struct CanvasKeyEvent
{
    enum class Kind { Press, Repeat, Release };
    Kind kind = Kind::Press;
    int key = 0; // Qt::Key
    // The modifier keys held when the event arrived (the keyboard's state, not the event's key).
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    // The key is on the numeric keypad: its minus and the main minus share one Qt::Key.
    bool keypad = false;
};

// A key binding's trigger. A plain activator acts on the key press (and on repeats when it includes
// them); a single activator (`singleActivator`) acts on the release and, with repeats, on each
// repeat. The four modifier flags must match the pressed modifiers exactly, and `keypad` must match
// the key's place, so that a binding of the keypad's minus and one of the main minus stay apart.
struct CanvasKeyActivator
{
    int trigger = 0; // Qt::Key
    bool control = false;
    bool shift = false;
    bool alt = false;
    bool meta = false;
    bool keypad = false;
    bool includeRepeats = false;
    bool singleActivator = false;
};

using CanvasKeyHandler = std::function<void(const CanvasKeyEvent &)>;

// Insertion-ordered: every binding that accepts an event runs, in this order.
using CanvasKeyBindings = std::vector<std::pair<CanvasKeyActivator, CanvasKeyHandler>>;

struct CanvasWheelEvent
{
    QPointF position; // viewport coordinates
    QPointF delta;    // scroll distance in screen pixels; positive y scrolls down
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};
