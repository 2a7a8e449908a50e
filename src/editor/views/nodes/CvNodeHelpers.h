#pragma once
// Builds the editor's node for one stored element by its "code". A code the editor has no node
// kind for, or no code at all, gives the engine's 50 x 50 placeholder, which keeps only the
// record's id. Throws LabelJsonError when the record is not an object, its "code" is not text,
// or the kind's reader fails.

#include "node/LabelCanvasNode.h"

namespace CvNodeHelpers {

CanvasNodePtr fromJson(const Json &record);

} // namespace CvNodeHelpers
