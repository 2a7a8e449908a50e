/*
 * Applies the click, marquee, hover and key rules to plain events and passes the outcome to the
 * controller, which holds the selection, the marquee, the modifier flags and the press state that
 * the handlers share. A press picks a node or opens a marquee, moves stretch the marquee, and the
 * release settles the selection or records a snapshot before it clears the press. The release must
 * arrive while the controller's drag start is still set, or a drag would be taken for a click. Key
 * events refresh the modifier flags first and then run through the bindings.
 */
#include "CanvasListener.h"

#include "InfiniteCanvasController.h"

#include <QLineF>

#include <algorithm>

CanvasListener::CanvasListener(InfiniteCanvasController &controller) : _controller(controller) {}

void CanvasListener::onPointerDown(const CanvasPointerEvent &event)
{
    InfiniteCanvasController &c = _controller;
    const QPointF p = event.position;
    // Set before the owner's hook, so it holds even when the hook takes the press and the
    // selection rules below are skipped.
    c.setMouseDown(true);
    // Compares the whole set of held buttons: the right button pressed while the left is down does
    // not count. The release reads this again.
    _secondaryPress = event.buttons == Qt::RightButton;
    if (_requestFocus)
        _requestFocus();
    if (c.onCanvasPointerDownCustom(event))
        return;

    // An empty spot clears the selection, Shift adds an unselected node, and a plain press on an
    // unselected node selects it alone.
    if (_secondaryPress) {
        const std::optional<QString> key = c.checkLocalPosition(p);
        if (!key) {
            c.deselectAll();
        } else if (c.shiftPressed() && !c.isSelected(*key)) {
            c.select(*key);
        } else if (c.isSelected(*key)) {
            // The selection stays, so the context menu acts on every selected node.
            c.cacheSelectedOrigins();
        } else {
            c.setSelection(KeySet{*key});
        }
        return;
    }

    const std::optional<QString> hit = c.checkLocalPosition(p);
    // Reducing several selected nodes to the pressed one waits for the release, since this press
    // may begin a drag of them all.
    if (hit && c.isSelected(*hit)) {
        // The whole selection can now be dragged.
        c.cacheSelectedOrigins();
        return;
    }
    c.setPointerDownKey(c.checkSelection(p, false, !c.shiftPressed()));
    const std::optional<QString> downKey = c.pointerDownKey();
    if (!downKey) {
        // The marquee opens with both ends on the press point and only when nothing is left
        // selected; with Space held the drag pans instead.
        if (!c.hasSelection() && !c.spacePressed())
            c.setMarquee(p, p);
        return;
    }
    if (c.isHovered(*downKey))
        c.deselect(*downKey);
}

void CanvasListener::onPointerMove(const CanvasPointerEvent &event)
{
    InfiniteCanvasController &c = _controller;
    // Without a start this sets an end alone, which the release ignores because it needs both.
    c.setMarquee(c.marqueeStart(), event.position);
    if (!c.marqueeStart())
        return;
    // Space pressed in the middle of a marquee drops it, as the drag now pans the view.
    if (c.spacePressed()) {
        c.setMarquee(std::nullopt, std::nullopt);
        c.checkSelection(c.lastPointerPosition(), true);
        return;
    }
    c.checkMarqueeSelection(true);
}

void CanvasListener::onPointerUp(const CanvasPointerEvent &event)
{
    InfiniteCanvasController &c = _controller;
    const QPointF p = event.position;
    // No drag start means a click. Otherwise the distance between the two ends decides: from (10,
    // 10) to (13, 14) is 5 and records a snapshot, while to (10, 10.5) it is 0.5 and records none.
    if (!c.dragStart()) {
        // The secondary button chose its selection at the press, for the menu this release opens:
        // the primary button's click rules (toggle with Shift, reduce to the pressed node) are not
        // for it.
        if (!_secondaryPress && c.shiftPressed())
            c.checkSelection(p);
        else if (!_secondaryPress && c.selectionLength() > 1)
            c.checkSelection(p, false, true);
    } else if (QLineF(*c.dragStart(), c.lastPointerPosition()).length() > 1 && c.hasSelection()) {
        // Both points are viewport positions: a drag back to within a unit of its start is no edit.
        c.addChangeStack(true);
    }
    // Has to run before the marquee is cleared below.
    if (c.marqueeStart() && c.marqueeEnd())
        c.checkMarqueeSelection();
    c.setPointerDownKey(std::nullopt);
    c.setMouseDown(false);
    c.setMarquee(std::nullopt, std::nullopt);
    // Called last, so the owner's hook finds the selection settled and the press already cleared.
    c.onCanvasPointerUp(event);
}

void CanvasListener::onPointerHover(const CanvasPointerEvent &event)
{
    InfiniteCanvasController &c = _controller;
    // Stored first, because the selection check below reads it back.
    c.setLastPointerPosition(event.position);
    emit c.hoverStream(event);
    const std::optional<QString> key = c.checkSelection(c.lastPointerPosition(), true);
    // The pointer has just entered a node while the region shows no cursor of its own: let the
    // owner's cursor hook be asked again.
    if (key && _cursorIsDeferring && _cursorIsDeferring())
        c.updateTemplate(false);
}

void CanvasListener::onPointerCancel()
{
    // A cancelled press ends without the click rules, the snapshot or the owner's release hook.
    _controller.setMouseDown(false);
    _controller.setPointerDownKey(std::nullopt);
}

void CanvasListener::onDoubleTapDown(const CanvasPointerEvent &event)
{
    InfiniteCanvasController &c = _controller;
    if (c.shiftPressed())
        return;
    const std::optional<QString> key = c.checkLocalPosition(event.position);
    if (!key)
        return;
    const CanvasNodePtr node = c.getNode(*key);
    if (!node)
        return;
    // Makes sure the node is selected by the time the owner's hook receives it.
    if (!c.isSelected(*key))
        c.select(*key);
    c.onDoubleTapDownNode(node);
}

void CanvasListener::trackModifiers(const CanvasKeyEvent &event)
{
    // A repeat changes nothing: the press has set the flag and only the release clears it.
    if (event.kind == CanvasKeyEvent::Kind::Repeat)
        return;
    const bool down = event.kind == CanvasKeyEvent::Kind::Press;
    switch (event.key) {
    case Qt::Key_Shift: _controller.setShiftPressed(down); break;
    case Qt::Key_Control: _controller.setControlPressed(down); break;
    case Qt::Key_Meta: _controller.setMetaPressed(down); break;
    case Qt::Key_Space: _controller.setSpacePressed(down); break;
    default: break;
    }
}

bool CanvasListener::accepts(const CanvasKeyActivator &activator, const CanvasKeyEvent &event)
{
    using Kind = CanvasKeyEvent::Kind;
    // Without repeats, a plain activator takes the press alone, while a single activator takes
    // both press and release.
    const bool kindAccepted = activator.singleActivator
                                  ? event.kind != Kind::Repeat || activator.includeRepeats
                                  : event.kind == Kind::Press || (event.kind == Kind::Repeat && activator.includeRepeats);
    if (!kindAccepted || event.key != activator.trigger || event.keypad != activator.keypad)
        return false;
    const Qt::KeyboardModifiers held = event.modifiers;
    // Each flag must equal the held state, so a binding with only control set refuses Control with
    // Shift.
    return activator.control == held.testFlag(Qt::ControlModifier)
           && activator.shift == held.testFlag(Qt::ShiftModifier)
           && activator.alt == held.testFlag(Qt::AltModifier)
           && activator.meta == held.testFlag(Qt::MetaModifier);
}

bool CanvasListener::onKey(const CanvasKeyEvent &event)
{
    // Comes before the bindings so that handlers see the flags as this event leaves them.
    trackModifiers(event);
    bool handled = false;
    // A local copy, so a handler may change the controller's key map without upsetting the loop.
    const CanvasKeyBindings bindings = _controller.keyboardShortcuts();
    for (const auto &[activator, handler] : bindings) {
        if (!accepts(activator, event))
            continue;
        handled = true;
        // A single activator acts at the release and at repeats; its press is only claimed.
        if (activator.singleActivator && event.kind == CanvasKeyEvent::Kind::Press)
            continue;
        handler(event);
    }
    return handled;
}

bool CanvasListener::hasBindingFor(const CanvasKeyEvent &event)
{
    const CanvasKeyBindings bindings = _controller.keyboardShortcuts();
    return std::any_of(bindings.cbegin(), bindings.cend(),
                       [&event](const auto &binding) { return accepts(binding.first, event); });
}

void CanvasListener::releaseModifiers()
{
    // A flag left set would outlive its key: with Space, the next drag would pan instead of moving
    // the selection.
    _controller.setShiftPressed(false);
    _controller.setControlPressed(false);
    _controller.setMetaPressed(false);
    _controller.setSpacePressed(false);
}
