#include "UnknownNode.h"

#include "InlineCustomPainter.h"

#include <QPainter>
#include <QTextLayout>

UnknownNode::UnknownNode(const Options &options) : LabelCanvasNode(NodeCode::Unknown, options) {}

std::shared_ptr<UnknownNode> UnknownNode::fromJson(const Json &)
{
    Options options;
    options.canvas.size = QSizeF(50, 50);
    return std::make_shared<UnknownNode>(options);
}

void UnknownNode::paint(QPainter &painter) const
{
    const InlineCustomPainter custom(brush(), true, [](const NodePaint &brush, QPainter &canvas, const QRectF &rect) {
        QTextLayout layout(QStringLiteral("unknown"), canvas.font());
        QTextOption option;
        option.setTextDirection(Qt::LeftToRight);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        double y = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(rect.width());
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout.endLayout();
        canvas.setPen(brush.color);
        layout.draw(&canvas, rect.topLeft());
    });
    custom.paint(painter, realSize());
}
