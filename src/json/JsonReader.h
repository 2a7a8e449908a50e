#pragma once
// Reads JSON text (RFC 8259) into the JSON library's tree, accepting and refusing exactly the texts
// the library's own reader does and building the same tree: keys in the order written, a repeated
// key in its first place with its last value, integers apart from doubles (unsigned when not
// negative), a leading byte order mark passed over. The library's reader keeps every byte it reads
// twice and looks each key up among the keys before it; opening a large label spent a third of its
// time there.

#include "JsonText.h"

#include <string_view>

namespace jsontext {

enum class ReadResult { Read, NotJson, TooDeep };

// Arrays and objects nested deeper than `maxDepth` are refused (TooDeep) before anything below
// them is read. `out` is left unspecified when the text is refused.
ReadResult readJson(std::string_view text, int maxDepth, Json &out);

} // namespace jsontext
