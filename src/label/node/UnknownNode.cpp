#include "UnknownNode.h"

#include "InlineCustomPainter.h"

#include <QPainter>
#include <QTextLayout>

UnknownNode::UnknownNode(const Options &options) : LabelCanvasNode(NodeCode::Unknown, options) {}

std::shared_ptr<UnknownNode> UnknownNode::fromJson(const Json &record)
{
    Options options;
    options.canvas.size = QSizeF(50, 50);
    // The record's id, when it has a usable one, stays the key: a document and the undo snapshots
    // taken of it name the same node, so reading one back (undo, redo) leaves the label unchanged.
    if (const auto id = record.find("id"); id != record.end() && id->is_string() && !id->get<std::string>().empty())
        options.canvas.key = jsontext::toQString(*id);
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
