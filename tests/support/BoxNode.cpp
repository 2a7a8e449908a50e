/*
 * Turns a canvas node into its JSON record and back, and paints it as a flat gray box. The record
 * starts from basicJson(), and toJson() adds the code that marks its kind.
 */
#include "BoxNode.h"

#include <QPainter>

BoxNode::BoxNode(const Options &options) : InfiniteCanvasNode(options) {}

std::shared_ptr<BoxNode> BoxNode::make(const QString &key, QRectF box, double angle)
{
    return std::make_shared<BoxNode>(Options{.key = key, .size = box.size(), .angle = angle, .offset = box.topLeft()});
}

CanvasNodePtr BoxNode::fromJson(const Json &record)
{
    // Fields read with at() are required: a missing one throws instead of leaving a default.
    Options options;
    options.key = jsontext::toQString(record.at("id"));
    const Json &size = record.at("size");
    options.size = QSizeF(size.at("width").get<double>(), size.at("height").get<double>());
    const Json &offset = record.at("offset");
    options.offset = QPointF(offset.at("x").get<double>(), offset.at("y").get<double>());
    options.angle = record.at("angle").get<double>();
    options.lock = record.at("lock").get<bool>();
    options.allowMove = record.at("allow_move").get<bool>();
    options.allowResize = record.at("allow_resize").get<bool>();
    // A label that is not a string, such as null, keeps the default of Options.
    if (record.at("label").is_string())
        options.label = jsontext::toQString(record.at("label"));
    auto node = std::make_shared<BoxNode>(options);
    node->setValue(record.at("value"));
    return node;
}

Json BoxNode::toJson() const
{
    Json json = basicJson();
    json["code"] = "box";
    return json;
}

void BoxNode::paint(QPainter &painter) const
{
    painter.fillRect(QRectF(QPointF(), realSize()), Qt::gray);
}
