/*
 * Creates line elements from stored records and from existing lines. A line carries both the width
 * and height it was made with and a current size; reading sets the two from the same stored size,
 * and copying has to carry them over separately.
 */
#include "CvLineNode.h"

#include "CvNodeJson.h"
#include "utils/CvNodeLabel.h"
#include "LabelLocalizationsDelegate.h"

std::shared_ptr<CvLineNode> CvLineNode::fromJson(const Json &record)
{
    Options options;
    options.node = CvNodeJson::nodeOptions(record);
    // Dereferenced without a check, so this relies on `nodeOptions` having filled in the size.
    const QSizeF size = *options.node.canvas.size;
    options.width = size.width();
    options.height = size.height();
    options.thickness = CvNodeJson::requiredDouble(record, "thickness");
    options.type = LabelJsonUtil::readEnumKey<LvLineType>(record, "type").value_or(LvLineType::SolidLine);
    options.orientation = LabelJsonUtil::readEnumKey<LvLineOrientation>(record, "orientation")
                              .value_or(LvLineOrientation::Horizontal);
    options.maxSize = CvNodeJson::optionalPositiveSize(record, "max_size");
    options.styles = LvDottedLineStyles::fromJson(record);
    return std::make_shared<CvLineNode>(options);
}

QString CvLineNode::defLabel()
{
    return vlTr(QStringLiteral("new_shape")) + QLatin1Char('-') + vlTr(QStringLiteral("new_shape_line"));
}

CanvasNodePtr CvLineNode::copy(const LabelCanvasController &controller, const QString &key) const
{
    // The default label is the one `defLabel` joins with a hyphen; the underscore is passed only
    // here, not by the image node's copy.
    const QString label = CvNodeLabel::copyLabel(controller.nodes(), NodeCode::Line, this->label(), defLabel(), QStringLiteral("_"));
    Options options;
    options.node = CvNodeJson::copiedNodeOptions(*this, controller, key, label);
    options.width = width();
    options.height = height();
    options.thickness = thickness();
    options.type = type();
    options.styles = styles();
    options.maxSize = maxSize();
    options.orientation = orientation();
    // For a line made 100 wide and since resized to 150, the options still say 100, and the
    // `setSize` call below brings the copy to 150.
    auto line = std::make_shared<CvLineNode>(options);
    // A line resized since it was made is as long as its size says, not as its making width: the
    // copy keeps the length the user sees.
    line->setSize(size());
    return line;
}
