#include "CvNodeHelpers.h"

#include "CvBarcodeNode.h"
#include "CvDateTimeNode.h"
#include "CvImageNode.h"
#include "CvLineNode.h"
#include "CvMaterialNode.h"
#include "CvSerialNode.h"
#include "CvShapeNode.h"
#include "CvTextNode.h"

#include "LabelJsonUtil.h"
#include "node/UnknownNode.h"

namespace CvNodeHelpers {

CanvasNodePtr fromJson(const Json &record)
{
    LabelJsonUtil::requireObject(record, "node record");
    const std::optional<NodeCode> code = LabelJsonUtil::readEnumKey<NodeCode>(record, "code");
    switch (code.value_or(NodeCode::Unknown)) {
    case NodeCode::Text:
        return CvTextNode::formJson(record);
    case NodeCode::SerialNumber:
        return CvSerialNode::fromJson(record);
    case NodeCode::Datetime:
        return CvDateTimeNode::fromJson(record);
    case NodeCode::Barcode:
    case NodeCode::Qrcode:
        return CvBarcodeNode::fromJson(record);
    case NodeCode::Image:
        return CvImageNode::fromJson(record);
    case NodeCode::Material:
    case NodeCode::Symbol:
        return CvMaterialNode::fromJson(record);
    case NodeCode::Line:
        return CvLineNode::fromJson(record);
    case NodeCode::Path:
        return CvShapeNode::fromJson(record);
    default:
        return UnknownNode::fromJson(record);
    }
}

} // namespace CvNodeHelpers
