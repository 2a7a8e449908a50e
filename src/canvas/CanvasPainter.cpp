/*
 * Draws the label's background and its nodes through a painter that is already in canvas
 * coordinates. A node passes through two nested frames, its box on the canvas and its content
 * within the box, and the decorator runs between leaving the inner one and leaving the outer.
 * Transforms and clips combine with what the painter already holds, and paired saves and restores
 * hand it back unchanged.
 */
#include "CanvasPainter.h"

#include "InfiniteCanvasController.h"
#include "NodeFrame.h"

#include <QPainter>
#include <QPainterPath>

namespace CanvasPainter {

void paintBackground(QPainter &painter, const InfiniteCanvasController &controller)
{
    const QSizeF label = controller.labelSize();
    const int turns = controller.quarterTurns();
    painter.save();
    // Clipped before the turn below, so the oval follows the label's own width and height.
    if (controller.circular()) {
        QPainterPath oval;
        oval.addEllipse(QRectF(QPointF(), label));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipPath(oval, Qt::IntersectClip);
    }
    // A 60 x 40 label with one quarter turn is painted as 40 x 60 about the shared centre, which
    // covers the 60 x 40 again. Comparing with 0 lets negative odd turns count too.
    const QSizeF turned = turns % 2 != 0 ? label.transposed() : label;
    if (turns % 4 != 0) {
        painter.translate(label.width() / 2, label.height() / 2);
        painter.rotate(90.0 * turns);
        painter.translate(-turned.width() / 2, -turned.height() / 2);
    }
    const QRectF rect(QPointF(), turned);
    if (controller.backgroundPainter())
        controller.backgroundPainter()(painter, rect);
    else
        painter.fillRect(rect, Qt::white);
    painter.restore();
}

void paintNode(QPainter &painter, const InfiniteCanvasNode &node, const NodeDecorator &decorate)
{
    painter.save();
    painter.setTransform(NodeFrame::boxToCanvas(node), true);
    // This inner level holds the content's turn and clip; restoring it before the decorator runs
    // keeps handles and borders from being cut at the content box.
    painter.save();
    painter.setTransform(NodeFrame::contentToBox(node), true);
    if (node.clipBehavior() != ClipBehavior::None) {
        painter.setRenderHint(QPainter::Antialiasing, node.clipBehavior() != ClipBehavior::HardEdge);
        painter.setClipRect(QRectF(QPointF(), NodeFrame::contentSize(node)), Qt::IntersectClip);
    }
    node.paint(painter);
    painter.restore();
    if (decorate)
        decorate(painter, node);
    painter.restore();
}

void paintNodeLayer(QPainter &painter, const InfiniteCanvasController &controller, const NodeDecorator &decorate)
{
    painter.save();
    // Cuts decorations as well as content, since both are painted inside this clip.
    painter.setClipRect(QRectF(QPointF(), controller.labelSize()), Qt::IntersectClip);
    for (const CanvasNodePtr &node : controller.nodes())
        paintNode(painter, *node, decorate);
    painter.restore();
}

} // namespace CanvasPainter
