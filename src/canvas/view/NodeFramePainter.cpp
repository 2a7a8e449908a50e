/*
 * Draws a node's border and, where NodeFrame::showsDecoration allows it, either the lock badge or
 * the resize handles, never both. The painter's origin must be the top left corner of the node's
 * box. Rectangles for the badge and handles come from NodeFrame, while pen widths and radii are
 * divided by the zoom here.
 */
#include "NodeFramePainter.h"

#include "InfiniteCanvasController.h"
#include "NodeFrame.h"

#include <QPainter>
#include <QPainterPath>

namespace NodeFramePainter {

void paintPadlock(QPainter &painter, const QRectF &rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = rect.width();
    const double h = rect.height();
    // All parts are fractions of the given rectangle, so the badge scales with it. In a 20 by 20
    // box the body is 14 by 10 at (3, 9).
    const QRectF body(rect.left() + 0.15 * w, rect.top() + 0.45 * h, 0.7 * w, 0.5 * h);
    painter.fillRect(body, Qt::black);
    // The shackle is open: its right leg stops short of the body.
    QPainterPath shackle;
    shackle.moveTo(rect.left() + 0.3 * w, body.top());
    shackle.lineTo(rect.left() + 0.3 * w, rect.top() + 0.25 * h);
    // Starts at the arc box's left end, where the first leg stopped, and sweeps clockwise over the
    // top, as negative angles do in Qt.
    shackle.arcTo(QRectF(rect.left() + 0.3 * w, rect.top() + 0.05 * h, 0.4 * w, 0.4 * h), 180, -180);
    shackle.lineTo(rect.left() + 0.7 * w, rect.top() + 0.3 * h);
    painter.setPen(QPen(Qt::black, 0.1 * w));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shackle);
    painter.restore();
}

void paint(QPainter &painter, const InfiniteCanvasNode &node, const InfiniteCanvasController &controller,
           const NodeDesktopDragDecoration &canvasDecoration)
{
    const double zoom = controller.getScale();
    const bool selected = controller.isSelected(node.key());
    const bool hovered = controller.isHovered(node.key());
    const QSizeF size = node.realSize();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (selected || hovered) {
        const double margin = NodeFrame::borderMargin / zoom;
        const double width = 1 / zoom;
        const QRectF grown = QRectF(QPointF(), size).adjusted(-margin, -margin, margin, margin);
        painter.setPen(QPen(primaryColor, width));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(grown);
    }
    if (NodeFrame::showsDecoration(node, controller)) {
        const NodeDesktopDragDecoration decoration = NodeFrame::decorationFor(node, canvasDecoration);
        if (node.lock()) {
            const QRectF badge = NodeFrame::badgeRect(node, decoration, controller);
            if (decoration.badgeView)
                painter.drawImage(badge, *decoration.badgeView);
            else
                paintPadlock(painter, badge);
        } else {
            painter.setPen(QPen(decoration.handleColor.value_or(primaryColor), 1 / zoom));
            painter.setBrush(Qt::white);
            const double radius = 3 / zoom;
            // A stroke is centred on its path, so half its width is taken off each side: at zoom 2
            // the pen is 0.5 units and the inset 0.25.
            const double inset = 0.5 / zoom; // the border lies inside the handle's box
            for (NodeDecorationPosition position : decoration.shownHandles()) {
                const QRectF handle = NodeFrame::handleRect(position, node, controller).adjusted(inset, inset, -inset, -inset);
                painter.drawRoundedRect(handle, radius, radius);
            }
        }
    }
    painter.restore();
}

} // namespace NodeFramePainter
