#pragma once
// The editor's reading of the keys every label node record holds. Stricter than the engine's reader:
// some keys are required that the engine defaults, and "refkey" and "value" are never read back (a
// node read by the editor gets no reference key and no value). A missing required key, or any
// value of the wrong JSON kind, throws LabelJsonError naming the key.

#include "JsonText.h"
#include "node/LabelCanvasNode.h"

#include <QString>

#include <cstdint>

namespace CvNodeRecord {

// The value under `key`; throws when the key is absent or null.
bool requireBool(const Json &record, const char *key);
QString requireString(const Json &record, const char *key);
std::int64_t requireInteger(const Json &record, const char *key);

// Whether "allow_resize" and "allow_move" must be stored (else each is true when absent).
enum class Permissions { Required, DefaultTrue };

// "id", "label", "offset" and "size" (both objects required), "allow_resize", "allow_move",
// "clip_behavior", "color", "quarter_turns", "lock" and "angle".
LabelCanvasNode::Options readOptions(const Json &record, Permissions permissions);

} // namespace CvNodeRecord
