#pragma once
// Builds the label node a stored record describes, by its "code". A code that has no node kind in
// this build (or no known code at all) gives the placeholder. Throws LabelJsonError on a wrongly
// typed value.

#include "LabelCanvasNode.h"

namespace LabelNodeReader {

CanvasNodePtr fromJson(const Json &record);

} // namespace LabelNodeReader
