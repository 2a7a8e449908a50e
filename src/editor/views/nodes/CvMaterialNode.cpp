/*
 * Reads a library element from its record, names it by kind and makes its pasted copy.
 */
#include "CvMaterialNode.h"

#include "CvImageNode.h"
#include "CvNodeJson.h"
#include "utils/CvNodeLabel.h"
#include "LabelLocalizationsDelegate.h"

// An absent "code" reads as Material, and an absent place as no group name with both indexes 0.
std::shared_ptr<CvMaterialNode> CvMaterialNode::fromJson(const Json &record)
{
    const Options options = CvImageNode::readPictureOptions(record);
    const NodeCode code = LabelJsonUtil::readEnumKey<NodeCode>(record, "code").value_or(NodeCode::Material);
    Place place;
    place.groupName = LabelJsonUtil::readString(record, "group_name").value_or(QString());
    place.groupIndex = LabelJsonUtil::readInteger<int>(record, "group_index").value_or(0);
    place.index = LabelJsonUtil::readInteger<int>(record, "index").value_or(0);
    return std::make_shared<CvMaterialNode>(options, place, code);
}

QString CvMaterialNode::defLabel() const
{
    return vlTr(code() == NodeCode::Symbol ? QStringLiteral("new_symbol") : QStringLiteral("new_material"));
}

CanvasNodePtr CvMaterialNode::copy(const LabelCanvasController &controller, const QString &key) const
{
    const QString label = CvNodeLabel::copyLabel(controller.nodes(), code(), this->label(), defLabel());
    // A picture setting not assigned here keeps its Options default in the copy, so a setting that
    // should survive pasting needs a line here.
    Options options;
    options.node = CvNodeJson::copiedNodeOptions(*this, controller, key, label);
    options.type = type();
    options.content = content();
    options.fill = fill();
    options.templateSize = templateSize();
    options.networkContent = networkContent();
    options.backgroundColor = backgroundColor();
    options.ratioBox = ratioBox();
    // The code must be passed on: the constructor defaults to Material, so a copied symbol would
    // otherwise become a material.
    return std::make_shared<CvMaterialNode>(options, place(), code());
}
