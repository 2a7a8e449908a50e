/*
 * Turns JSON trees into compact text and text back into trees. Writing walks the tree recursively
 * and appends to one string, forming numbers and plain strings here and leaving only strings that
 * need escaping to the library. Reading looks for NUL bytes, hands the text to readJson and puts
 * its verdict into words for the caller. The small helpers build objects without key lookups and
 * name a value's kind.
 */
#include "JsonText.h"

#include "JsonReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace jsontext {

namespace {

// Text written as it stands between quotes: printable ASCII without a quote or backslash (keys and
// almost every stored value). Anything else goes through the library's escaping.
bool isPlainText(std::string_view text)
{
    // Bytes of non-ASCII characters fail whether char is signed or not: as negative numbers they
    // are below 0x20, as positive ones above 0x7E.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E && c != '"' && c != '\\'; });
}

void writeText(const std::string &text, std::string &out)
{
    if (isPlainText(text)) {
        out += '"';
        out += text;
        out += '"';
        return;
    }
    out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Recurses once per level of nesting and sets no limit of its own; a tree from decode() is at most
// maxDepth levels deep.
void write(const Json &value, std::string &out)
{
    switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
        out += "null";
        return;
    case Json::value_t::boolean:
        out += value.get<bool>() ? "true" : "false";
        return;
    case Json::value_t::number_integer:
        out += std::to_string(value.get<std::int64_t>());
        return;
    case Json::value_t::number_unsigned:
        out += std::to_string(value.get<std::uint64_t>());
        return;
    case Json::value_t::number_float:
        out += formatDouble(value.get<double>());
        return;
    case Json::value_t::string:
        writeText(value.get_ref<const std::string &>(), out);
        return;
    // JSON has no form for raw bytes, so their content is not written.
    case Json::value_t::binary:
        out += "null";
        return;
    case Json::value_t::array: {
        out += '[';
        bool first = true;
        for (const auto &item : value) {
            if (!first)
                out += ',';
            first = false;
            write(item, out);
        }
        out += ']';
        return;
    }
    case Json::value_t::object: {
        out += '{';
        bool first = true;
        for (const auto &[key, item] : value.items()) {
            if (!first)
                out += ',';
            first = false;
            writeText(key, out);
            out += ':';
            write(item, out);
        }
        out += '}';
        return;
    }
    }
}

} // namespace

std::string formatDouble(double value)
{
    if (!std::isfinite(value))
        return "null";
    // Negative zero equals zero, so only signbit can tell which to write.
    if (value == 0)
        return std::signbit(value) ? "-0.0" : "0.0";

    // Shortest round-trip digits in scientific form, e.g. "1.2345e+02".
    char buffer[64];
    // The buffer is ample: the longest shortest-form double, such as -1.7976931348623157e+308,
    // takes 24 characters. to_chars ignores the locale, so the point is always '.'.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string scientific(buffer, result.ptr);

    std::string sign;
    if (scientific.front() == '-') {
        sign = "-";
        scientific.erase(0, 1);
    }
    // Splits the text into bare digits and a power of ten: "1.2345e+02" gives "12345" and 2, so
    // below k is 5 and n is 3.
    const auto ePos = scientific.find('e');
    std::string digits = scientific.substr(0, ePos);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const int exponent = std::atoi(scientific.c_str() + ePos + 1);

    // value = 0.digits x 10^n
    const int k = static_cast<int>(digits.size());
    const int n = exponent + 1;
    std::string text;
    // All digits stand before the point: 20 has digits "2" and n = 2, so one zero is added, giving
    // "20.0". Whole numbers are written out up to n = 21, which includes 1e20.
    if (k <= n && n <= 21) {
        text = digits + std::string(static_cast<std::size_t>(n - k), '0') + ".0";
    } else if (0 < n && n <= 21) {
        // The point falls among the digits: "12345" with n = 3 gives "123.45".
        text = digits.substr(0, static_cast<std::size_t>(n)) + "." + digits.substr(static_cast<std::size_t>(n));
    } else if (-6 < n && n <= 0) {
        // Small fractions get -n zeros after the point: 0.00015 has digits "15" and n = -3, giving
        // "0." + "000" + "15". The last power written this way is 1e-6, where n is -5.
        text = "0." + std::string(static_cast<std::size_t>(-n), '0') + digits;
    } else {
        // The exponent is written without padding, and the point only when there is a second
        // digit: "1.5e-7", but "1e-7".
        const int e = n - 1;
        text = digits.substr(0, 1);
        if (k > 1)
            text += "." + digits.substr(1);
        text += (e < 0 ? "e-" : "e+") + std::to_string(std::abs(e));
    }
    return sign + text;
}

std::string encode(const Json &value)
{
    std::string out;
    write(value, out);
    return out;
}

QString encodeToString(const Json &value)
{
    return QString::fromStdString(encode(value));
}

// `error` is written only on refusal, so a caller's string keeps its old content on success.
std::optional<Json> decode(std::string_view text, QString *error)
{
    // JSON text holds no raw NUL anywhere (inside a string it is written "\u0000"); the reader
    // would refuse one too, but this way the reason says where it stands.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        if (error)
            *error = QStringLiteral("not valid JSON: a NUL byte at offset %1").arg(nul);
        return std::nullopt;
    }
    Json parsed;
    switch (readJson(text, maxDepth, parsed)) {
    case ReadResult::Read:
        break;
    case ReadResult::TooDeep:
        if (error)
            *error = QStringLiteral("nested deeper than %1 levels").arg(maxDepth);
        return std::nullopt;
    case ReadResult::NotJson:
        if (error)
            *error = QStringLiteral("not valid JSON");
        return std::nullopt;
    }
    return parsed;
}

// The text is read as UTF-8, so the offset reported for a NUL byte counts bytes, not QString
// characters.
std::optional<Json> decode(const QString &text, QString *error)
{
    const std::string bytes = text.toStdString();
    return decode(std::string_view(bytes), error);
}

// The cast reaches the vector beneath the map, whose own insertion would search first. Growing it
// may move the members, so references to values already in `object` must not be kept across this
// call. Where asserts are off, a repeated key would be stored twice and a lookup would find only
// the first.
void appendNew(Json &object, std::string_view key, Json value)
{
    Json::object_t &members = object.get_ref<Json::object_t &>();
    Q_ASSERT_X(members.find(std::string(key)) == members.end(), "jsontext::appendNew", "the key is there already");
    static_cast<Json::object_t::Container &>(members).emplace_back(std::string(key), std::move(value));
}

// The two keys must differ, as appendNew requires.
Json pairOf(std::string_view a, Json first, std::string_view b, Json second)
{
    Json object = Json::object();
    object.get_ref<Json::object_t &>().reserve(2);
    appendNew(object, a, std::move(first));
    appendNew(object, b, std::move(second));
    return object;
}

bool isInteger(const Json &value)
{
    return value.is_number_integer(); // true for signed and unsigned, false for doubles
}

// Signed and unsigned integers share one name, and binary counts as a list. The names are
// literals, so the pointer stays valid and is not to be freed.
const char *kindName(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
        return "Null";
    case Json::value_t::boolean:
        return "bool";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "int";
    case Json::value_t::number_float:
        return "double";
    case Json::value_t::string:
        return "String";
    case Json::value_t::binary:
    case Json::value_t::array:
        return "List";
    case Json::value_t::object:
        return "Map";
    }
    return "Null";
}

} // namespace jsontext
