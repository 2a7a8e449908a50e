/*
 * Reads a shape from its record, builds its geometry and writes it back. A build settles the size
 * under the optional cap and lets the base class choose a dash pattern from the line type and
 * thickness; painting then uses that pattern, so a changed line type or thickness needs another
 * build before its dashes match. Painting picks a brush by the fill flag, builds the outline for
 * the box it is given and leaves solid or dashed drawing to the base class.
 */
#include "ShapeNode.h"

#include "InlineCustomPainter.h"
#include "LabelJsonUtil.h"
#include "LabelNodeRecord.h"
#include "state/LabelCanvasController.h"

#include <QPainter>

#include <algorithm>
#include <limits>

ShapeNode::ShapeNode(const Options &options)
    : PathNode(NodeCode::Path, options.node, options.thickness)
    , _type(options.type)
    , _fill(options.fill)
    , _rounded(options.rounded)
    , _maxSize(options.maxSize)
    , _lineType(options.lineType)
    , _styles(options.styles)
{
}

ShapeNode::Options ShapeNode::readOptions(const Json &record)
{
    Options options;
    options.node = LabelNodeRecord::readOptions(record);
    options.type = LabelJsonUtil::readEnumKey<LvShapeNodeType>(record, "type").value_or(LvShapeNodeType::Rectangle);
    options.fill = LabelJsonUtil::readBool(record, "fill").value_or(false);
    options.rounded = LabelJsonUtil::readDouble(record, "rounded").value_or(0.0);
    // Without a max_size object the cap stays unset, which leaves the size unlimited here rather
    // than capped at zero.
    if (LabelJsonUtil::readObject(record, "max_size"))
        options.maxSize = LabelJsonUtil::readSize(record, "max_size");
    options.lineType = LabelJsonUtil::readEnumKey<LvLineType>(record, "line_type").value_or(LvLineType::SolidLine);
    options.styles = LvDottedLineStyles::fromJson(record);
    options.thickness = LabelJsonUtil::readDouble(record, "thickness").value_or(1.0);
    return options;
}

std::shared_ptr<ShapeNode> ShapeNode::fromJson(const Json &record)
{
    auto node = std::make_shared<ShapeNode>(readOptions(record));
    LabelNodeRecord::readValue(record, *node);
    return node;
}

QSizeF ShapeNode::bundleSize() const
{
    QSizeF natural = size().value_or(QSizeF(200, 200));
    // Each axis is capped on its own, so proportions may change: 300 x 50 under a cap of 200 x 100
    // becomes 200 x 50.
    if (_maxSize)
        natural = QSizeF(std::min(natural.width(), _maxSize->width()), std::min(natural.height(), _maxSize->height()));
    return natural;
}

QSizeF ShapeNode::maxBundleSize() const
{
    if (const LabelCanvasController *label = controller())
        return label->labelSize();
    return PathNode::maxBundleSize();
}

NodePaint ShapeNode::brush() const
{
    if (_fill)
        return LabelCanvasNode::brush();
    return PathNode::brush();
}

QFuture<void> ShapeNode::init()
{
    setSize(bundleSize());
    choosePattern(_lineType, _styles);
    return QtFuture::makeReadyFuture();
}

Json ShapeNode::toJson() const
{
    Json json = basicJson();
    // Until a dotted type has been built there is no pattern, so the default one's values are
    // stored and the dotted keys are still written.
    const LvDottedLineStyle pattern = currentPattern().value_or(LvDottedLineStyle{});
    jsontext::appendNew(json, "dotted", _lineType != LvLineType::SolidLine);
    jsontext::appendNew(json, "dotted_span", pattern.span);
    jsontext::appendNew(json, "dotted_step", pattern.step);
    jsontext::appendNew(json, "dotted_point_count", pattern.pointCount);
    jsontext::appendNew(json, "dotted_point_width", pattern.pointWidth);
    jsontext::appendNew(json, "thickness", thickness());
    jsontext::appendNew(json, "type", jsontext::fromQString(storedName(_type)));
    jsontext::appendNew(json, "fill", _fill);
    jsontext::appendNew(json, "rounded", _rounded);
    jsontext::appendNew(json, "max_size", _maxSize ? LabelJsonUtil::sizeToJson(*_maxSize) : Json());
    jsontext::appendNew(json, "line_type", jsontext::fromQString(storedName(_lineType)));
    _styles.writeInto(json);
    return json;
}

QPainterPath ShapeNode::outline(const QRectF &rect) const
{
    QPainterPath path;
    switch (_type) {
    case LvShapeNodeType::Rectangle:
    case LvShapeNodeType::Square: {
        // A stroke lies half on each side of its path. With thickness 4 in a 100 x 50 box the path
        // is 96 x 46 starting at (2, 2), and the stroke's outer edge meets the box.
        const double inset = thickness() / 2;
        path.addRoundedRect(rect.adjusted(inset, inset, -inset, -inset), _rounded, _rounded);
        break;
    }
    case LvShapeNodeType::Circular:
    case LvShapeNodeType::Oval:
        path.addEllipse(rect);
        break;
    case LvShapeNodeType::Triangle:
        path.moveTo(rect.bottomLeft());
        path.lineTo(rect.bottomRight());
        path.lineTo(QPointF(rect.center().x(), rect.top()));
        path.closeSubpath();
        break;
    }
    return path;
}

void ShapeNode::paint(QPainter &painter) const
{
    const InlineCustomPainter custom(brush(), true, [this](const NodePaint &brush, QPainter &canvas, const QRectF &rect) {
        // A fill counts as solid whatever the line type: dashing follows the outline, while a fill
        // needs the whole path drawn with the brush.
        drawPath(canvas, brush, outline(rect), _lineType == LvLineType::SolidLine || _fill);
    });
    custom.paint(painter, realSize());
}
