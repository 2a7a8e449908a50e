#include "SelectionGeometry.h"

#include "node/LvTextNode.h"
#include "state/CorvanaController.h"
#include "utils/CvUtils.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace SelectionGeometry {

namespace {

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
void resize(CorvanaController &controller, double mm, bool width)
{
    const CanvasNodePtr reference = referenceNode(controller);
    if (!reference)
        return;
    const auto sideOf = [width](QSizeF size) { return width ? size.width() : size.height(); };
    if (mm == CvUtils::toMM(sideOf(reference->realSize()), controller))
        return;
    const double value = CvUtils::toTemplate(mm, controller);
    if (value == sideOf(reference->realSize()))
        return;
    for (const CanvasNodePtr &node : controller.selection()) {
        if (!width && isTextLike(*node))
            continue;
        const QSizeF current = node->realSize();
        const double ratio = current.width() / current.height();
        QSizeF size = width ? QSizeF(value, current.height()) : QSizeF(current.width(), value);
        if (node->ratioBox())
            size = width ? QSizeF(value, value / ratio) : QSizeF(value * ratio, value);
        node->update({.size = size});
        // As after a handle drag: a barcode draws its picture again at the new size.
        node->panEndResize();
    }
    controller.notifyListeners();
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

bool heightEditable(const CorvanaController &controller)
{
    const QList<CanvasNodePtr> selected = controller.selection();
    return std::ranges::any_of(selected, [](const CanvasNodePtr &node) { return !isTextLike(*node); });
}

std::optional<QSizeF> limitMM(QSizeF limit, const CorvanaController &controller)
{
    if (std::isinf(limit.width()) || std::isinf(limit.height()))
        return std::nullopt;
    return QSizeF(CvUtils::toMM(limit.width(), controller), CvUtils::toMM(limit.height(), controller));
}

void placeX(CorvanaController &controller, double mm)
{
    const double x = CvUtils::toTemplate(mm, controller);
    place(controller, [x](QPointF at) { return QPointF(x, at.y()); });
}

void placeY(CorvanaController &controller, double mm)
{
    const double y = CvUtils::toTemplate(mm, controller);
    place(controller, [y](QPointF at) { return QPointF(at.x(), y); });
}

void resizeWidth(CorvanaController &controller, double mm)
{
    resize(controller, mm, true);
}

void resizeHeight(CorvanaController &controller, double mm)
{
    resize(controller, mm, false);
}

void turnTo(CorvanaController &controller, double degrees)
{
    for (const CanvasNodePtr &node : controller.selection())
        node->update({.angle = degrees});
    controller.notifyListeners();
}

} // namespace SelectionGeometry
