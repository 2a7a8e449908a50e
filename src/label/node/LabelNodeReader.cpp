/*
 * Turns a stored node record into a node object: the code is read first, and the whole record then
 * goes to the fromJson of the matching kind, which reads its remaining keys itself.
 */
#include "LabelNodeReader.h"

#include "LabelJsonUtil.h"
#include "BarcodeNode.h"
#include "ImageNode.h"
#include "LineNode.h"
#include "LvDateTimeNode.h"
#include "LvSerialNode.h"
#include "LvTextNode.h"
#include "LvMaterialNode.h"
#include "ShapeNode.h"
#include "UnknownNode.h"

namespace LabelNodeReader {

CanvasNodePtr fromJson(const Json &record)
{
    LabelJsonUtil::requireObject(record, "node record");
    const std::optional<NodeCode> code = LabelJsonUtil::readEnumKey<NodeCode>(record, "code");
    // A record without a code counts as Unknown, which has no case of its own and so ends in the
    // default branch.
    switch (code.value_or(NodeCode::Unknown)) {
    case NodeCode::Path:
        return ShapeNode::fromJson(record);
    case NodeCode::Line:
        return LineNode::fromJson(record);
    case NodeCode::Text:
        return LvTextNode::fromJson(record);
    case NodeCode::Datetime:
        return LvDateTimeNode::fromJson(record);
    case NodeCode::SerialNumber:
        return LvSerialNode::fromJson(record);
    case NodeCode::Barcode:
    case NodeCode::Qrcode:
        return BarcodeNode::fromJson(record);
    case NodeCode::Image:
        return ImageNode::fromJson(record);
    case NodeCode::Material:
    case NodeCode::Symbol:
        // Both codes share one class, which reads the code from the record again to tell them
        // apart.
        return LvMaterialNode::fromJson(record);
    default:
        return UnknownNode::fromJson(record);
    }
}

} // namespace LabelNodeReader
