#pragma once
// JSON text of the stored and wire formats. Key order is kept as written (ordered_json), integers
// and doubles stay apart when read, and doubles are written the way the other clients of these
// formats write them: shortest round-trip digits, always with a fractional part or an exponent.

#include <nlohmann/json.hpp>

#include <QString>

#include <optional>
#include <string>
#include <string_view>

using Json = nlohmann::ordered_json;

namespace jsontext {

// Compact text ("[1,2.0]"); invalid UTF-8 in strings is replaced rather than thrown on.
std::string encode(const Json &value);
QString encodeToString(const Json &value);

// Arrays and objects nested deeper than this are refused before anything below that depth is
// built: no stored or wire format comes near it, and a deeper tree would exhaust the stack in the
// reader, the copies and the comparisons of the JSON library.
inline constexpr int maxDepth = 256;

// Every reader of JSON text decodes through these. Nothing when the text is not one complete JSON
// value or nests deeper than maxDepth; then `error`, when given, says which in words that follow
// "the ... is": "not valid JSON", "nested deeper than 256 levels".
std::optional<Json> decode(std::string_view text, QString *error = nullptr);
std::optional<Json> decode(const QString &text, QString *error = nullptr);

// 20 -> "20.0", 0.1 -> "0.1", 1e-7 -> "1e-7", 1e21 -> "1e+21", NaN and infinities -> "null".
std::string formatDouble(double value);

// Integer in any of the library's integer representations (signed or unsigned), never a double.
bool isInteger(const Json &value);

// The value's kind as diagnostics name it: "Null", "bool", "int", "double", "String", "List", "Map".
const char *kindName(const Json &value);

// Adds `key` at the end of `object` without looking it up: writing a record key by key with
// `object[key]` searched all the keys before each new one (a node record has some forty). The
// object must not hold the key yet; debug builds check it.
void appendNew(Json &object, std::string_view key, Json value);
// {"a": first, "b": second}, built as above.
Json pairOf(std::string_view a, Json first, std::string_view b, Json second);

inline Json fromQString(const QString &text) { return text.toStdString(); }
inline QString toQString(const Json &text) { return QString::fromStdString(text.get<std::string>()); }

} // namespace jsontext
