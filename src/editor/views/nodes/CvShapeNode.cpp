/*
 * Reads a shape from its record, names it by type and makes its pasted copy. The common keys go
 * through CvNodeJson both ways, and the shape's own settings are handled here, so a new setting
 * needs a line in both fromJson and copy.
 */
#include "CvShapeNode.h"

#include "CvNodeJson.h"
#include "utils/CvNodeLabel.h"
#include "LabelLocalizationsDelegate.h"

std::shared_ptr<CvShapeNode> CvShapeNode::fromJson(const Json &record)
{
    Options options;
    options.node = CvNodeJson::nodeOptions(record);
    options.thickness = LabelJsonUtil::readDouble(record, "thickness").value_or(2.0);
    options.type = LabelJsonUtil::readEnumKey<LvShapeNodeType>(record, "type").value_or(LvShapeNodeType::Rectangle);
    options.lineType = LabelJsonUtil::readEnumKey<LvLineType>(record, "line_type").value_or(LvLineType::SolidLine);
    options.fill = LabelJsonUtil::readBool(record, "fill").value_or(false);
    options.rounded = LabelJsonUtil::readDouble(record, "rounded").value_or(0.0);
    // An absent cap leaves the size uncapped here; a stored one with a side of zero or below
    // throws.
    options.maxSize = CvNodeJson::optionalPositiveSize(record, "max_size");
    options.styles = LvDottedLineStyles::fromJson(record);
    return std::make_shared<CvShapeNode>(options);
}

QString CvShapeNode::defLabel(LvShapeNodeType type)
{
    QString kind;
    // Square shares the rectangle's name and Oval the circle's, so an oval is "Shape-Round" in
    // English. Without a default case, a compiler's switch warning can point out a type added
    // later.
    switch (type) {
    case LvShapeNodeType::Rectangle:
    case LvShapeNodeType::Square:
        kind = QStringLiteral("new_shape_rectangle");
        break;
    case LvShapeNodeType::Circular:
    case LvShapeNodeType::Oval:
        kind = QStringLiteral("new_shape_circular");
        break;
    case LvShapeNodeType::Triangle:
        kind = QStringLiteral("new_shape_triangle");
        break;
    }
    return vlTr(QStringLiteral("new_shape")) + QLatin1Char('-') + vlTr(kind);
}

CanvasNodePtr CvShapeNode::copy(const LabelCanvasController &controller, const QString &key) const
{
    const QString label = CvNodeLabel::copyLabel(controller.nodes(), code(), this->label(), defLabel(type()));
    Options options;
    options.node = CvNodeJson::copiedNodeOptions(*this, controller, key, label);
    options.type = type();
    options.thickness = thickness();
    options.fill = fill();
    options.rounded = rounded();
    options.maxSize = maxSize();
    options.lineType = lineType();
    options.styles = styles();
    return std::make_shared<CvShapeNode>(options);
}
