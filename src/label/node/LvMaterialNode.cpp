/*
 * Adds to an image node the library place its picture came from, reading and writing that place
 * beside the image's own keys.
 */
#include "LvMaterialNode.h"

#include "LabelJsonUtil.h"
#include "LabelNodeRecord.h"

// Any code other than Symbol becomes Material, so the node cannot carry a code that belongs to
// another kind.
LvMaterialNode::LvMaterialNode(const ImageNode::Options &options, Place place, NodeCode code)
    : ImageNode(options, code == NodeCode::Symbol ? NodeCode::Symbol : NodeCode::Material), _place(std::move(place))
{
}

std::shared_ptr<LvMaterialNode> LvMaterialNode::fromJson(const Json &record)
{
    Place place;
    // Missing place keys read as an empty group name and zeros, and toJson then writes these
    // defaults out.
    place.groupName = LabelJsonUtil::readString(record, "group_name").value_or(QString());
    place.groupIndex = LabelJsonUtil::readInteger<int>(record, "group_index").value_or(0);
    place.index = LabelJsonUtil::readInteger<int>(record, "index").value_or(0);
    const NodeCode code = LabelJsonUtil::readEnumKey<NodeCode>(record, "code").value_or(NodeCode::Material);
    auto node = std::make_shared<LvMaterialNode>(readOptions(record), place, code);
    LabelNodeRecord::readValue(record, *node);
    return node;
}

Json LvMaterialNode::toJson() const
{
    Json json = ImageNode::toJson();
    jsontext::appendNew(json, "group_name", jsontext::fromQString(_place.groupName));
    jsontext::appendNew(json, "group_index", _place.groupIndex);
    jsontext::appendNew(json, "index", _place.index);
    return json;
}
