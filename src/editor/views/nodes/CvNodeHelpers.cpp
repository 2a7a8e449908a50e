#include "CvNodeHelpers.h"

#include "CvBarcodeNode.h"
#include "CvDateTimeNode.h"
#include "CvImageNode.h"
#include "CvLineNode.h"
#include "CvMaterialNode.h"
#include "CvNodeJson.h"
#include "CvSerialNode.h"
#include "CvShapeNode.h"
#include "CvTextNode.h"

#include "LabelJsonUtil.h"
#include "node/UnknownNode.h"

namespace CvNodeHelpers {

namespace {

using Reader = CanvasNodePtr (*)(const Json &record);

template <auto read>
CanvasNodePtr readAs(const Json &record)
{
    return read(record);
}

// The editor's reader of the kind, or nothing for a code it has no node kind for.
Reader readerOf(NodeCode code)
{
    switch (code) {
    case NodeCode::Text:
        return &readAs<&CvTextNode::formJson>;
    case NodeCode::SerialNumber:
        return &readAs<&CvSerialNode::fromJson>;
    case NodeCode::Datetime:
        return &readAs<&CvDateTimeNode::fromJson>;
    case NodeCode::Barcode:
    case NodeCode::Qrcode:
        return &readAs<&CvBarcodeNode::fromJson>;
    case NodeCode::Image:
        return &readAs<&CvImageNode::fromJson>;
    case NodeCode::Material:
    case NodeCode::Symbol:
        return &readAs<&CvMaterialNode::fromJson>;
    case NodeCode::Line:
        return &readAs<&CvLineNode::fromJson>;
    case NodeCode::Path:
        return &readAs<&CvShapeNode::fromJson>;
    default:
        return nullptr;
    }
}

// Lines and shapes cap their size by "max_size".
bool hasSizeCap(NodeCode code)
{
    return code == NodeCode::Line || code == NodeCode::Path;
}

} // namespace

ReadElement readElement(const Json &record)
{
    LabelJsonUtil::requireObject(record, "node record");
    const NodeCode code = LabelJsonUtil::readEnumKey<NodeCode>(record, "code").value_or(NodeCode::Unknown);
    const Reader read = readerOf(code);
    if (!read)
        return {UnknownNode::fromJson(record)};

    const bool brokenSize = CvNodeJson::hasNonFiniteSize(record, "size");
    const bool brokenCap = hasSizeCap(code) && CvNodeJson::hasNonFiniteSize(record, "max_size");
    // Every kind, whichever reader it has, refuses a side of zero or below.
    if (!brokenSize)
        CvNodeJson::positiveSize(record);
    if (hasSizeCap(code) && !brokenCap)
        CvNodeJson::optionalPositiveSize(record, "max_size");
    if (!brokenSize && !brokenCap)
        return {read(record)};

    // The kind's reader builds the element from a record with a size it accepts; the size the kind
    // allows at the least replaces it once the node exists to say what that is.
    Json usable = record;
    usable["size"] = LabelJsonUtil::sizeToJson(CvNodeJson::standInSize);
    if (brokenCap)
        usable["max_size"] = nullptr;
    CanvasNodePtr node = read(usable);
    node->setSize(node->minBundleSize());
    return {std::move(node), true};
}

CanvasNodePtr fromJson(const Json &record)
{
    return readElement(record).node;
}

} // namespace CvNodeHelpers
