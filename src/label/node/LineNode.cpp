/*
 * Builds, measures, resizes, stores and paints a straight line whose thickness sets the least
 * extent of its box across the line. A record is read into options, the node is constructed from
 * width and height, and the stored size is then put in their place. Each init settles the box
 * through bundleSize and picks the dash pattern, which paint relies on. The construction width and
 * height are kept apart from the current size, so a resized line still writes them back unchanged.
 */
#include "LineNode.h"

#include "InlineCustomPainter.h"
#include "LabelJsonUtil.h"
#include "LabelNodeRecord.h"

#include <QPainter>

#include <algorithm>

namespace {
// Works on its own copy of the options, so the size can be replaced inside the constructor's
// initializer list, before the base is built, without touching the caller's options.
LabelCanvasNode::Options withSize(LabelCanvasNode::Options node, double width, double height)
{
    node.canvas.size = QSizeF(width, height);
    return node;
}
} // namespace

LineNode::LineNode(const Options &options)
    : PathNode(NodeCode::Line, withSize(options.node, options.width, options.height), options.thickness)
    , _width(options.width)
    , _height(options.height)
    , _type(options.type)
    , _orientation(options.orientation)
    , _maxSize(options.maxSize)
    , _styles(options.styles)
{
}

LineNode::Options LineNode::readOptions(const Json &record)
{
    Options options;
    options.node = LabelNodeRecord::readOptions(record);
    options.width = LabelJsonUtil::readDouble(record, "width").value_or(100.0);
    options.height = LabelJsonUtil::readDouble(record, "height").value_or(1.0);
    options.type = LabelJsonUtil::readEnumKey<LvLineType>(record, "type").value_or(LvLineType::SolidLine);
    options.orientation = LabelJsonUtil::readEnumKey<LvLineOrientation>(record, "orientation")
                              .value_or(LvLineOrientation::Horizontal);
    // When the record holds no such object the maximum stays empty, and bundleSize then applies no
    // cap.
    if (LabelJsonUtil::readObject(record, "max_size"))
        options.maxSize = LabelJsonUtil::readSize(record, "max_size");
    options.styles = LvDottedLineStyles::fromJson(record);
    options.thickness = LabelJsonUtil::readDouble(record, "thickness").value_or(1.0);
    return options;
}

std::shared_ptr<LineNode> LineNode::fromJson(const Json &record)
{
    const Options options = readOptions(record);
    auto node = std::make_shared<LineNode>(options);
    // The record's size is the size the line was last resized to; width and height stay the
    // construction size.
    node->setSize(options.node.canvas.size);
    LabelNodeRecord::readValue(record, *node);
    return node;
}

QSizeF LineNode::bundleSize() const
{
    // Width and height count only while no explicit size is set. A line of 300 x 1 under a maximum
    // of 200 x 50 comes out as 200 x 1.
    QSizeF natural = size().value_or(QSizeF(_width, _height));
    if (_maxSize) {
        if (natural.width() > _maxSize->width())
            natural.setWidth(_maxSize->width());
        else if (natural.height() > _maxSize->height())
            natural.setHeight(_maxSize->height());
    }
    // The thickness floor follows the cap and so wins over it: a horizontal line of thickness 4
    // whose height was capped to 2 still gets a height of 4.
    if (_orientation == LvLineOrientation::Horizontal)
        natural.setHeight(std::max(natural.height(), thickness()));
    else
        natural.setWidth(std::max(natural.width(), thickness()));
    return natural;
}

void LineNode::update(const Update &update)
{
    // Handled before the lock is passed on, so allowMove answers for the state the node had before
    // this update.
    if (update.offset && allowMove())
        setOffset(*update.offset);
    if (update.lock || update.angle) {
        // The base receives a fresh Update with only lock and angle, which keeps its own offset
        // and size rules away from the values this method settles itself.
        Update rest;
        rest.lock = update.lock;
        rest.angle = update.angle;
        PathNode::update(rest);
    }
    if (update.size) {
        QSizeF size = *update.size;
        // Only the axis across the line has a floor: with thickness 3, a horizontal line asked to
        // become 120 x 1 gets 120 x 3.
        if (_orientation == LvLineOrientation::Horizontal)
            size.setHeight(std::max(size.height(), thickness()));
        else
            size.setWidth(std::max(size.width(), thickness()));
        setSize(size);
    }
}

QFuture<void> LineNode::init()
{
    setSize(bundleSize());
    // setType and setStyles only store their values, so the pattern follows a change at the next
    // init.
    choosePattern(_type, _styles);
    return QtFuture::makeReadyFuture();
}

Json LineNode::toJson() const
{
    Json json = basicJson();
    jsontext::appendNew(json, "width", _width);
    jsontext::appendNew(json, "height", _height);
    jsontext::appendNew(json, "thickness", thickness());
    jsontext::appendNew(json, "type", jsontext::fromQString(storedName(_type)));
    _styles.writeInto(json);
    jsontext::appendNew(json, "max_size", _maxSize ? LabelJsonUtil::sizeToJson(*_maxSize) : Json());
    jsontext::appendNew(json, "orientation", jsontext::fromQString(storedName(_orientation)));
    // Assignment replaces an angle that the canvas record may already hold.
    json["angle"] = angle();
    return json;
}

void LineNode::paint(QPainter &painter) const
{
    const InlineCustomPainter custom(brush(), true, [this](const NodePaint &brush, QPainter &canvas, const QRectF &rect) {
        QPainterPath path;
        if (_orientation == LvLineOrientation::Horizontal) {
            // Half the bottom edge is the middle only for a box whose top is at 0; a height of 4
            // then puts the line at y = 2.
            path.moveTo(rect.left(), rect.bottom() / 2);
            path.lineTo(rect.right(), rect.bottom() / 2);
        } else {
            path.moveTo(rect.center().x(), rect.top());
            path.lineTo(rect.center().x(), rect.bottom());
        }
        drawPath(canvas, brush, path, _type == LvLineType::SolidLine);
    });
    custom.paint(painter, realSize());
}
