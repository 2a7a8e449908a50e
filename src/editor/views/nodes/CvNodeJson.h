#pragma once
// The editor's reading of the keys every element record holds, and of required keys and sizes.
// The editor is stricter than the engine's own readers: "allow_resize" and "allow_move" must be
// stored, "refkey" and "value" are not taken back, and a size that is not above zero is refused
// at reading, before any layout divides by it (the document's reader gives such an element a usable
// size first, CvNodeHelpers). Every failure throws LabelJsonError naming the key.

#include "LabelJsonUtil.h"
#include "node/LabelCanvasNode.h"

#include <cstdint>
#include <optional>

namespace CvNodeJson {

bool requiredBool(const Json &record, const char *key);
QString requiredString(const Json &record, const char *key);
double requiredDouble(const Json &record, const char *key);
std::int64_t requiredInteger(const Json &record, const char *key);

// The object under `key` (required) with "width" and "height", 100.0 each when absent; both above zero.
QSizeF positiveSize(const Json &record, const char *key = "size");
// As positiveSize, none when the key is absent or null.
std::optional<QSizeF> optionalPositiveSize(const Json &record, const char *key);
// The object under `key` has a width or height that is not a finite number (which no JSON text
// holds: only a document given in memory). Throws as positiveSize does for values of the wrong type.
bool hasNonFiniteSize(const Json &record, const char *key);
// A size every node kind accepts: the canvas's smallest, square.
inline constexpr QSizeF standInSize{10, 10};

// Whether "allow_resize" and "allow_move" must be stored (else each is true when absent).
enum class Permissions { Required, DefaultTrue };

// "id", "allow_resize", "allow_move", "clip_behavior", "offset", "color", "size", "quarter_turns",
// "lock", "angle" and "label".
LabelCanvasNode::Options nodeOptions(const Json &record, Permissions permissions = Permissions::Required);

// The element keys of `node` for its pasted copy: `key`, `label`, the paste position, the rest as
// the node has them.
LabelCanvasNode::Options copiedNodeOptions(const LabelCanvasNode &node, const LabelCanvasController &controller,
                                           const QString &key, const QString &label);

} // namespace CvNodeJson
