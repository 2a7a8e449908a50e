/*
 * Writes typed positions, sizes and angles to every selected node, converting a shown length to
 * canvas units once, before any node changes. Position writes go through place and size writes
 * through resize, which notify the controller after their loop, not per node. The reference nodes
 * are looked up afresh in the selection at each call, and nothing is stored between calls.
 */
#include "SelectionGeometry.h"

#include "ImageBound.h"
#include "node/LvTextNode.h"
#include "state/CorvanaController.h"
#include "utils/CvUtils.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace SelectionGeometry {

namespace {

// `moved` gets each node's own offset, so a caller can replace one coordinate and keep the other.
// A node that was locked ends locked again.
void place(CorvanaController &controller, const std::function<QPointF(QPointF)> &moved)
{
    for (const CanvasNodePtr &node : controller.selection()) {
        // The lock guards against dragging by accident; a typed position is meant.
        const bool locked = node->lock();
        if (locked)
            node->update({.lock = false});
        node->setOffset(moved(node->offset()));
        if (locked)
            node->update({.lock = true});
    }
    controller.notifyListeners();
}

// The width, or else the height, of every selected node.
void resize(CorvanaController &controller, double shown, bool width)
{
    const CanvasNodePtr reference = width ? referenceNode(controller) : heightReferenceNode(controller);
    if (!reference)
        return;
    const auto sideOf = [width](QSizeF size) { return width ? size.width() : size.height(); };
    const double current = sideOf(reference->realSize());
    // The reference's exact side goes along, so a rounded number shown for it converts back to
    // that side and the comparison below can be exact.
    const double value = CvUtils::fromUnit(shown, controller, {current});
    if (value == current)
        return;
    for (const CanvasNodePtr &node : controller.selection()) {
        if (!width && isTextLike(*node))
            continue;
        // Hides the outer `current`: from here it is this node's own size, not the reference's
        // side.
        const QSizeF current = node->realSize();
        const double ratio = current.width() / current.height();
        QSizeF size = width ? QSizeF(value, current.height()) : QSizeF(current.width(), value);
        // A 40 by 20 node has ratio 2: width 60 makes it 60 by 30, and height 30 gives the same.
        // Without ratioBox, width 60 gives 60 by 20.
        if (node->ratioBox())
            size = width ? QSizeF(value, value / ratio) : QSizeF(value * ratio, value);
        node->update({.size = size});
        // As after a handle drag: a barcode draws its picture again at the new size.
        node->panEndResize();
    }
    controller.notifyListeners();
}

// The canvas coordinate a shown x (or y) stands for: the reference node's own while it shows as that.
double coordinate(const CorvanaController &controller, double shown, bool x)
{
    const CanvasNodePtr reference = referenceNode(controller);
    if (!reference)
        return CvUtils::fromUnit(shown, controller);
    return CvUtils::fromUnit(shown, controller, {x ? reference->offset().x() : reference->offset().y()});
}

} // namespace

CanvasNodePtr referenceNode(const CorvanaController &controller)
{
    const QList<CanvasNodePtr> selected = controller.selection();
    return selected.isEmpty() ? nullptr : selected.last();
}

bool isTextLike(const InfiniteCanvasNode &node)
{
    return dynamic_cast<const LvTextNode *>(&node) != nullptr;
}

CanvasNodePtr heightReferenceNode(const CorvanaController &controller)
{
    const QList<CanvasNodePtr> selected = controller.selection();
    // Searched from the back: for [barcode, image, text] it skips the text and stops at the image.
    const auto found = std::find_if(selected.crbegin(), selected.crend(),
                                    [](const CanvasNodePtr &node) { return !isTextLike(*node); });
    return found == selected.crend() ? nullptr : *found;
}

bool heightEditable(const CorvanaController &controller)
{
    return heightReferenceNode(controller) != nullptr;
}

std::optional<QSizeF> shownLimit(QSizeF limit, const CorvanaController &controller)
{
    // One unbounded side drops both: a limit of 100 by infinity gives none.
    if (std::isinf(limit.width()) || std::isinf(limit.height()))
        return std::nullopt;
    return QSizeF(CvUtils::toUnit(limit.width(), controller), CvUtils::toUnit(limit.height(), controller));
}

double shownPositionLimit(const CorvanaController &controller)
{
    return CvUtils::toUnit(ImageBound::maxStoredReal, controller);
}

void placeX(CorvanaController &controller, double shown)
{
    // Worked out once, before place moves the reference node whose offset it is matched against.
    const double x = coordinate(controller, shown, true);
    place(controller, [x](QPointF at) { return QPointF(x, at.y()); });
}

void placeY(CorvanaController &controller, double shown)
{
    const double y = coordinate(controller, shown, false);
    place(controller, [y](QPointF at) { return QPointF(at.x(), y); });
}

void resizeWidth(CorvanaController &controller, double shown)
{
    resize(controller, shown, true);
}

void resizeHeight(CorvanaController &controller, double shown)
{
    resize(controller, shown, false);
}

// Sets the same absolute angle on every node; it is not a turn added to the node's own.
void turnTo(CorvanaController &controller, double degrees)
{
    for (const CanvasNodePtr &node : controller.selection())
        node->update({.angle = degrees});
    controller.notifyListeners();
}

} // namespace SelectionGeometry
