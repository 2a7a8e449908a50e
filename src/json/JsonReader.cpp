/*
 * Parses JSON text in one forward pass by recursive descent, building the tree in place in the
 * caller's value. A single cursor moves through the text: value() looks at one byte and hands over
 * to the function for that kind, and arrays and objects call value() again for what they hold. The
 * first error makes each level return false in turn without restoring cursor or depth, so a Reader
 * serves one text only. Nesting is counted as each array or object opens, and the flag set there
 * separates too deep from malformed at the end.
 */
#include "JsonReader.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace jsontext {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The lead byte tells the length and holds the top bits, each later byte adds six. U+20AC takes
// the three-byte branch and becomes E2 82 AC. Surrogates are not checked for here: escape() has
// already joined or refused them.
void appendUtf8(char32_t codePoint, std::string &out)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

class Reader
{
public:
    // Keeps pointers into `text` rather than a copy, so the characters must stay in place until
    // read() returns.
    Reader(std::string_view text, int maxDepth)
        : _at(text.data())
        , _end(text.data() + text.size())
        , _maxDepth(maxDepth)
    {
    }

    ReadResult read(Json &out)
    {
        static constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
        if (std::string_view(_at, static_cast<std::size_t>(_end - _at)).starts_with(byteOrderMark))
            _at += byteOrderMark.size();
        skipSpace();
        // Trailing space is skipped only after a value was read; anything still left refuses the
        // text, so "1 2" is not JSON.
        const bool read = value(out) && (skipSpace(), _at == _end);
        // Asked first, because a text that is too deep has also made value() return false.
        if (_tooDeep)
            return ReadResult::TooDeep;
        return read ? ReadResult::Read : ReadResult::NotJson;
    }

private:
    void skipSpace()
    {
        while (_at != _end && (*_at == ' ' || *_at == '\n' || *_at == '\r' || *_at == '\t'))
            ++_at;
    }

    bool take(char c)
    {
        if (_at == _end || *_at != c)
            return false;
        ++_at;
        return true;
    }

    // The length is compared before the characters, so the view never reaches past the end. On a
    // mismatch the cursor stays where it was.
    bool word(std::string_view expected)
    {
        if (static_cast<std::size_t>(_end - _at) < expected.size() || std::string_view(_at, expected.size()) != expected)
            return false;
        _at += expected.size();
        return true;
    }

    // Expects the cursor on the value's first byte; callers skip the space before it. On false,
    // `out` may already hold part of a value.
    bool value(Json &out)
    {
        if (_at == _end)
            return false;
        switch (*_at) {
        case '{':
            return object(out);
        case '[':
            return array(out);
        case '"': {
            std::string text;
            if (!string(text))
                return false;
            out = std::move(text);
            return true;
        }
        case 't':
            out = true;
            return word("true");
        case 'f':
            out = false;
            return word("false");
        case 'n':
            out = nullptr;
            return word("null");
        // Also takes bytes that begin no value at all. In "[1,]" the ']' arrives here and number()
        // refuses it for want of a digit, which is how a trailing comma is caught.
        default:
            return number(out);
        }
    }

    // Paired with the --_depth at the end of array() and object(). With a limit of 2, "[[1]]" is
    // read and "[[[1]]]" is refused at its third bracket.
    bool enter()
    {
        if (++_depth <= _maxDepth)
            return true;
        _tooDeep = true;
        return false;
    }

    bool array(Json &out)
    {
        if (!enter())
            return false;
        ++_at;
        out = Json::array();
        Json::array_t &items = out.get_ref<Json::array_t &>();
        skipSpace();
        // An empty array has to be recognised before the loop, since value() does not accept ']'.
        if (!take(']')) {
            do {
                skipSpace();
                // The element is added first and then read in place, so a nested tree is never
                // moved into its parent. The list does not grow while the nested read runs, which
                // keeps items.back() valid.
                items.emplace_back();
                if (!value(items.back()))
                    return false;
                skipSpace();
            } while (take(','));
            if (!take(']'))
                return false;
        }
        --_depth;
        return true;
    }

    // The members are gathered apart first: the library's map holds its keys const, so each time
    // it grew it would copy every value read so far, nested ones whole.
    bool object(Json &out)
    {
        if (!enter())
            return false;
        ++_at;
        // A level is added when the text first goes that deep; a deque keeps the levels above in
        // place meanwhile.
        if (static_cast<std::size_t>(_depth) >= _members.size())
            _members.resize(static_cast<std::size_t>(_depth) + 1);
        // The depth is at least 1 here, so list 0 stays unused, as do the lists at depths where
        // only arrays stand.
        std::vector<std::pair<std::string, Json>> &members = _members[static_cast<std::size_t>(_depth)];
        members.clear();
        skipSpace();
        if (!take('}')) {
            do {
                skipSpace();
                std::string key;
                // string() steps over its first byte unseen, so the quote must be checked here.
                if (_at == _end || *_at != '"' || !string(key))
                    return false;
                skipSpace();
                if (!take(':'))
                    return false;
                skipSpace();
                members.emplace_back(std::move(key), Json());
                // Nested objects gather in lists of greater depth, so this one does not change
                // while its last member is being read.
                if (!value(members.back().second))
                    return false;
                skipSpace();
            } while (take(','));
            if (!take('}'))
                return false;
        }
        out = Json::object();
        Json::object_t &map = out.get_ref<Json::object_t &>();
        map.reserve(members.size());
        // With a repeated key the members go through the map's lookup: {"a":1,"b":2,"a":3} becomes
        // a = 3, then b = 2. Without one they are appended straight to the vector beneath the map,
        // which skips the lookup.
        if (hasRepeatedKey(members)) {
            for (auto &[key, item] : members)
                map[key] = std::move(item);
        } else {
            for (auto &[key, item] : members)
                static_cast<Json::object_t::Container &>(map).emplace_back(std::move(key), std::move(item));
        }
        // Drops the emptied pairs but keeps the list's capacity for the next object at this depth.
        members.clear();
        --_depth;
        return true;
    }

    // Sorting brings equal keys side by side, so one pass over neighbours finds them without
    // comparing every pair. The views point into the keys of `members`, so this must run before
    // those are moved into the map.
    bool hasRepeatedKey(const std::vector<std::pair<std::string, Json>> &members)
    {
        if (members.size() < 2)
            return false;
        _names.clear();
        for (const auto &member : members)
            _names.emplace_back(member.first);
        std::sort(_names.begin(), _names.end());
        return std::adjacent_find(_names.begin(), _names.end()) != _names.end();
    }

    // At the opening quote. Runs of plain text are copied whole; escapes are decoded; control
    // characters and bytes that are not UTF-8 (RFC 3629: no overlong forms, no surrogates, nothing
    // past U+10FFFF) refuse the text.
    bool string(std::string &out)
    {
        ++_at;
        // Bytes from `run` to the cursor are checked but not yet copied. An escape or the closing
        // quote appends them, and after an escape a new run starts.
        const char *run = _at;
        while (_at != _end) {
            const auto byte = static_cast<unsigned char>(*_at);
            if (byte == '"') {
                out.append(run, _at);
                ++_at;
                return true;
            }
            if (byte == '\\') {
                out.append(run, _at);
                if (!escape(out))
                    return false;
                run = _at;
            } else if (byte < 0x20) {
                return false;
            } else if (byte < 0x80) {
                ++_at;
            } else if (!utf8Sequence()) {
                return false;
            }
        }
        // The text ended before the closing quote.
        return false;
    }

    // Passes over one multi-byte character. `low` and `high` bound the byte after the lead, where
    // the narrower limits apply: ED A0 80 would be the surrogate U+D800 and fails because A0 is
    // above 9F.
    bool utf8Sequence()
    {
        const auto lead = static_cast<unsigned char>(*_at);
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        int continuations = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            continuations = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            continuations = 2;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            continuations = 3;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        // The lead and all its continuation bytes must be there: a three-byte character needs
        // three bytes left, so two or fewer refuse.
        if (_end - _at <= continuations)
            return false;
        for (int i = 1; i <= continuations; ++i) {
            const auto byte = static_cast<unsigned char>(_at[i]);
            if (byte < low || byte > high)
                return false;
            // The narrowed range holds for the second byte only; later ones may be anything from
            // 80 to BF.
            low = 0x80;
            high = 0xBF;
        }
        _at += continuations + 1;
        return true;
    }

    // At the backslash.
    bool escape(std::string &out)
    {
        ++_at;
        if (_at == _end)
            return false;
        const char kind = *_at++;
        switch (kind) {
        case '"':
        case '\\':
        case '/':
            out += kind;
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u':
            break;
        default:
            return false;
        }
        int unit = hexUnit();
        // A low surrogate cannot come first, and hexUnit() gives -1 when four hex digits are not
        // there.
        if (unit < 0 || (unit >= 0xDC00 && unit <= 0xDFFF))
            return false;
        char32_t codePoint = static_cast<char32_t>(unit);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (!word("\\u"))
                return false;
            const int low = hexUnit();
            if (low < 0xDC00 || low > 0xDFFF)
                return false;
            // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            codePoint = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (static_cast<char32_t>(low) - 0xDC00);
        }
        appendUtf8(codePoint, out);
        return true;
    }

    // Gives 0 to 0xFFFF, or -1 with the cursor unmoved.
    int hexUnit()
    {
        if (_end - _at < 4)
            return -1;
        int unit = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = hexValue(_at[i]);
            if (digit < 0)
                return -1;
            unit = unit * 16 + digit;
        }
        _at += 4;
        return unit;
    }

    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?  An integer that fits is read as one (unsigned
    // when not negative), any other number as a double; a double too large to hold refuses the
    // text, one too small to hold is zero.
    bool number(Json &out)
    {
        const char *start = _at;
        const bool negative = take('-');
        if (_at == _end || !isDigit(*_at))
            return false;
        // Nothing may follow a leading zero but a point or an exponent. In "01" the number ends
        // after the 0, and the 1 left over makes the caller refuse the text.
        if (*_at == '0')
            ++_at;
        else
            digits();
        bool whole = true;
        if (take('.')) {
            whole = false;
            if (!digits())
                return false;
        }
        if (_at != _end && (*_at == 'e' || *_at == 'E')) {
            whole = false;
            ++_at;
            if (_at != _end && (*_at == '+' || *_at == '-'))
                ++_at;
            if (!digits())
                return false;
        }
        // A whole number too long for its integer type falls through to the double below:
        // 18446744073709551616, one past the unsigned range, is read as a double.
        if (whole && (negative ? integer<std::int64_t>(start, out) : integer<std::uint64_t>(start, out)))
            return true;
        double number = 0;
        const auto [end, failure] = std::from_chars(start, _at, number);
        // from_chars reports too large and too small alike and leaves the number unset, so the
        // text itself has to decide.
        if (failure == std::errc::result_out_of_range) {
            if (!isTooSmall(std::string_view(start, static_cast<std::size_t>(_at - start))))
                return false;
            number = negative ? -0.0 : 0.0;
        } else if (failure != std::errc() || end != _at) {
            return false;
        }
        out = number;
        return true;
    }

    // The number from `start` to here, when it fits `Integer`.
    template<class Integer>
    bool integer(const char *start, Json &out) const
    {
        Integer value = 0;
        if (std::from_chars(start, _at, value).ec != std::errc())
            return false;
        out = value;
        return true;
    }

    // False when there is no digit at all, which refuses "1." and "1e".
    bool digits()
    {
        const char *start = _at;
        while (_at != _end && isDigit(*_at))
            ++_at;
        return _at != start;
    }

    // Whether a number that does not fit a double is below its range rather than above it: the
    // power of ten of its first non-zero digit is negative. The exponent may lie anywhere in its
    // type, so it is compared with the digit counts rather than added to them.
    static bool isTooSmall(std::string_view text)
    {
        if (text.starts_with('-'))
            text.remove_prefix(1);
        const std::size_t exponentAt = text.find_first_of("eE");
        long long exponent = 0;
        if (exponentAt != std::string_view::npos) {
            std::string_view written = text.substr(exponentAt + 1);
            if (written.starts_with('+'))
                written.remove_prefix(1);
            // An exponent too long to hold is as far out as a number gets.
            if (std::from_chars(written.data(), written.data() + written.size(), exponent).ec != std::errc())
                return written.starts_with('-');
        }
        const std::string_view mantissa = text.substr(0, exponentAt);
        const std::size_t point = mantissa.find('.');
        const std::string_view integer = mantissa.substr(0, point);
        // For 123e-400 the first digit stands at 10^(2-400); the test is -400 < 1 - 3, so it is
        // too small.
        if (integer != "0")
            return exponent < 1 - static_cast<long long>(integer.size());
        const std::string_view fraction = point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
        const std::size_t firstDigit = fraction.find_first_not_of('0');
        // In 0.001e5 two zeros come before the 1, so the power is 5 - 3 and the number is not too
        // small; an exponent below 3 would make it so. A mantissa of zeros alone also counts as
        // too small and ends as zero.
        return firstDigit == std::string_view::npos || exponent < static_cast<long long>(firstDigit) + 1;
    }

    const char *_at;
    const char *_end;
    const int _maxDepth;
    // Arrays and objects open around the cursor; it also picks the list in _members.
    int _depth = 0;
    bool _tooDeep = false;
    // Each level of objects gathers its members in its own list, reused by the objects after it.
    std::deque<std::vector<std::pair<std::string, Json>>> _members;
    // Scratch space for hasRepeatedKey(), kept between calls to reuse its memory; it means nothing
    // outside a call.
    std::vector<std::string_view> _names;
};

} // namespace

ReadResult readJson(std::string_view text, int maxDepth, Json &out)
{
    return Reader(text, maxDepth).read(out);
}

} // namespace jsontext
