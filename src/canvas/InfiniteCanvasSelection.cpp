// Selection, hover marks and hit testing of InfiniteCanvasController.

#include "CanvasGeometry.h"
#include "InfiniteCanvasController.h"

#include <algorithm>

// The result follows the order of _nodes, not the order in which the keys were selected, and a
// selected key without a node is left out.
QList<CanvasNodePtr> InfiniteCanvasController::selection() const
{
    QList<CanvasNodePtr> result;
    for (const CanvasNodePtr &node : _nodes) {
        if (_selected.contains(node->key()))
            result.append(node);
    }
    return result;
}

// Adds to the selection without replacing it. The origin is cached at once because moveSelection
// leaves a selected node where it is when it has no cached origin. Listeners are notified even
// when the key was selected before.
void InfiniteCanvasController::select(const QString &key)
{
    _selected.insert(key);
    _hovered.remove(key);
    cacheSelectedOrigin(key);
    notifyListeners();
}

void InfiniteCanvasController::deselect(const QString &key)
{
    if (_hovered.remove(key))
        notifyListeners();
}

void InfiniteCanvasController::selectAll()
{
    // Called while the old selection is still in place, as in deselectAll and setSelection.
    touchSelection();
    _selected.clear();
    for (const CanvasNodePtr &node : std::as_const(_nodes))
        _selected.insert(node->key());
    cacheSelectedOrigins();
    notifyListeners();
}

// Adds at most one mark and does not notify; that is left to the caller. It has to run after
// _selected has its new content, since a node still in it gets no hover mark.
void InfiniteCanvasController::markHoverUnderPointer()
{
    const std::optional<QString> under = checkLocalPosition(_lastPointerPosition);
    if (under && !_selected.contains(*under))
        _hovered.insert(*under);
}

void InfiniteCanvasController::deselectAll(bool hover)
{
    // Read before the sets are cleared, or there would be nothing left to tell whether the call
    // changed anything.
    const bool had = hover ? !_hovered.isEmpty() : !_selected.isEmpty();
    if (hover) {
        _hovered.clear();
    } else {
        touchSelection();
        _selected.clear();
        _selectedOrigins.clear();
        markHoverUnderPointer();
    }
    if (had)
        notifyListeners();
}

// With `hover` only the hover marks are replaced. Otherwise the selection is replaced, the hover
// marks are worked out afresh against it, and the origins for the next drag are cached.
void InfiniteCanvasController::setSelection(const KeySet &keys, bool hover)
{
    if (!hover)
        touchSelection();
    KeySet &target = hover ? _hovered : _selected;
    const KeySet old = target;
    target = keys;
    if (!hover) {
        _hovered.clear();
        markHoverUnderPointer();
        cacheSelectedOrigins();
    }
    // Neither set holds duplicates, so equal sizes with each old key found in the new set mean
    // equal content. Order does not count: going from a, b to b, a stores the new order but
    // notifies nobody.
    bool differs = old.size() != keys.size();
    for (auto it = old.begin(); !differs && it != old.end(); ++it)
        differs = !keys.contains(*it);
    if (differs)
        notifyListeners();
}

void InfiniteCanvasController::checkSelected()
{
    // A copy of the list, so that removing keys from _selected does not disturb the loop.
    const QList<QString> keys = _selected.keys();
    for (const QString &key : keys) {
        if (indexOf(key) < 0)
            _selected.remove(key);
    }
}

void InfiniteCanvasController::cacheSelectedOrigin(const QString &key)
{
    if (const CanvasNodePtr node = getNode(key))
        _selectedOrigins.insert(key, node->offset());
}

void InfiniteCanvasController::cacheSelectedOrigins()
{
    // One walk over the nodes rather than a lookup per selected key: a marquee can select thousands.
    _selectedOrigins.clear();
    for (const CanvasNodePtr &node : std::as_const(_nodes)) {
        if (_selected.contains(node->key()))
            _selectedOrigins.insert(node->key(), node->offset());
    }
}

// Undoes the node's rotation for a point, so that it can be tested against the unrotated box. With
// a 100 by 20 box at (0, 0) turned by 90 degrees, the point (50, 50) lies 40 from the centre (50,
// 10) along the box's width, and so inside it.
QPointF InfiniteCanvasController::getNodeAngleZeroPosition(const InfiniteCanvasNode &node, QPointF point, QPointF centre)
{
    return CanvasGeometry::rotate(point, centre, -node.angle());
}

QRectF InfiniteCanvasController::getNodeAngleRect(const InfiniteCanvasNode &node)
{
    return CanvasGeometry::rotatedBounds(node.box(), node.angle());
}

// The bounds enclose the selected nodes as rotated, in canvas units; with nothing selected there
// are none. A node spanning (0, 0) to (10, 10) and one of zero size at (50, 5) give (0, 0) to (50,
// 10).
std::optional<QRectF> InfiniteCanvasController::getMaxSelectionSize() const
{
    std::optional<QRectF> bounds;
    for (const CanvasNodePtr &node : _nodes) {
        if (!_selected.contains(node->key()))
            continue;
        const QRectF rect = getNodeAngleRect(*node);
        // Extended edge by edge: QRectF::united would skip a node of zero size.
        bounds = bounds ? QRectF(QPointF(std::min(bounds->left(), rect.left()), std::min(bounds->top(), rect.top())),
                                 QPointF(std::max(bounds->right(), rect.right()), std::max(bounds->bottom(), rect.bottom())))
                        : rect;
    }
    return bounds;
}

// Nodes are walked from back to front. A body hit is only remembered, so the last one, the
// frontmost, wins, while a corner hit ends the search at once. The tolerance is in canvas units
// and widens the box on each side.
std::optional<QString> InfiniteCanvasController::checkLocalPosition(QPointF viewportPoint) const
{
    const QPointF p = toLocal(viewportPoint);
    const double t = _hitTolerance;
    std::optional<QString> hit;
    for (const CanvasNodePtr &node : _nodes) {
        const QRectF box = node->box();
        const QPointF q = node->angle() != 0 ? getNodeAngleZeroPosition(*node, p, box.center()) : p;
        // A corner zone of a node at the back beats the body of a node in front of it.
        if (CanvasGeometry::inCornerZone(box, q, t))
            return node->key();
        if (CanvasGeometry::containsHalfOpen(box.adjusted(-t, -t, t, t), q))
            hit = node->key();
    }
    return hit;
}

// Returns the key under the point in each case, even when the press has just dropped that node
// from the selection. Without `change` nothing is selected or dropped; only the origins are
// refreshed, so that a drag starts from the current offsets.
std::optional<QString> InfiniteCanvasController::checkSelection(QPointF viewportPoint, bool hover, bool change)
{
    const std::optional<QString> key = checkLocalPosition(viewportPoint);
    if (!change) {
        cacheSelectedOrigins();
        return key;
    }
    if (!key) {
        deselectAll(hover);
        return key;
    }
    if (singleSelection()) {
        setSelection(KeySet{*key}, hover);
    } else if (_selected.contains(*key)) {
        // Shift on a selected node drops it, unless the press is on one of its corner zones.
        const CanvasNodePtr node = getNode(*key);
        const QRectF box = node->box();
        QPointF p = toLocal(viewportPoint);
        if (node->angle() != 0)
            p = getNodeAngleZeroPosition(*node, p, box.center());
        if (!CanvasGeometry::inCornerZone(box, p, _hitTolerance)) {
            KeySet remaining = _selected;
            remaining.remove(*key);
            setSelection(remaining, hover);
        }
    } else {
        // The pressed key goes in first, and KeySet keeps that order: pressing c while a and b are
        // selected gives c, a, b.
        KeySet added{*key};
        for (const QString &selectedKey : _selected)
            added.insert(selectedKey);
        setSelection(added, hover);
    }
    return key;
}

void InfiniteCanvasController::checkMarqueeSelection(bool hover)
{
    if (!_marqueeStart || !_marqueeEnd)
        return;
    // Normalized because a drag may run up or to the left: from (80, 60) to (20, 10) the left edge
    // would otherwise be 80 and the right edge 20, and the overlap test below would fail for nodes
    // inside.
    const QRectF r = QRectF(toLocal(*_marqueeStart), toLocal(*_marqueeEnd)).normalized();
    KeySet collected;
    for (const CanvasNodePtr &node : std::as_const(_nodes)) {
        const QRectF box = node->box();
        // Strict overlap: a marquee that only touches an edge takes nothing.
        if (r.right() > box.left() && box.right() > r.left() && r.bottom() > box.top() && box.bottom() > r.top())
            collected.insert(node->key());
    }
    // Decided before Shift is looked at, so a marquee over no node clears the marks even while
    // Shift is held.
    if (collected.isEmpty()) {
        deselectAll(hover);
        return;
    }
    if (_shiftPressed) {
        for (const QString &key : _selected)
            collected.insert(key);
    }
    setSelection(collected, hover);
}

void InfiniteCanvasController::moveSelection(QPointF viewportPoint)
{
    // The whole displacement since the drag began, in canvas units, not the step since the last
    // call. From (10, 10) to (25, 10) it is (15, 0), and a node whose origin is (100, 40) is sent
    // to (115, 40) however many moves came between.
    const QPointF d = _dragStart ? toLocal(viewportPoint) - toLocal(*_dragStart) : toLocal(viewportPoint);
    for (const CanvasNodePtr &node : std::as_const(_nodes)) {
        if (!_selected.contains(node->key()))
            continue;
        const auto origin = _selectedOrigins.constFind(node->key());
        if (origin == _selectedOrigins.constEnd())
            continue;
        // Always from the drag's origin: no drift, and the node's own move and lock rules apply.
        node->update({.offset = *origin + d});
    }
    // Node updates leave notifying to the caller, so one notification covers the whole move.
    notifyListeners();
}
