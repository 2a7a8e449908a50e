#pragma once
// Reading the keys every label node record holds (the canvas keys plus "color" and "refkey") back
// into construction arguments. Node kinds read their own keys on top; a wrongly typed value throws
// LabelJsonError.

#include "LabelCanvasNode.h"

namespace LabelNodeRecord {

LabelCanvasNode::Options readOptions(const Json &record);

// The stored "value" (any JSON) becomes the node's value.
void readValue(const Json &record, InfiniteCanvasNode &node);

} // namespace LabelNodeRecord
