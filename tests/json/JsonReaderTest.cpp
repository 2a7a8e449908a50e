// The reader must take and refuse exactly what the JSON library's own reader does and build the
// same tree from it, down to the kind of every number and the sign of a zero: every stored file
// and wire message was written against that reader.

#include "JsonText.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// Same kinds everywhere (unsigned apart from signed), same bits of every double, same keys in the
// same order.
bool sameTree(const Json &a, const Json &b)
{
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case Json::value_t::number_float:
        return std::bit_cast<std::uint64_t>(a.get<double>()) == std::bit_cast<std::uint64_t>(b.get<double>());
    case Json::value_t::array:
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!sameTree(a[i], b[i]))
                return false;
        }
        return true;
    case Json::value_t::object: {
        if (a.size() != b.size())
            return false;
        auto left = a.items().begin();
        auto right = b.items().begin();
        for (; left != a.items().end(); ++left, ++right) {
            if (left.key() != right.key() || !sameTree(left.value(), right.value()))
                return false;
        }
        return true;
    }
    default:
        return a == b;
    }
}

// An empty string when the two readers agree, else what differs.
std::string disagreement(const std::string &text)
{
    const Json expected = Json::parse(text, nullptr, false);
    const std::optional<Json> read = jsontext::decode(std::string_view(text));
    if (expected.is_discarded() != !read.has_value())
        return expected.is_discarded() ? "read, where the library refuses it" : "refused, where the library reads it";
    if (read && !sameTree(*read, expected))
        return "read as " + jsontext::encode(*read) + ", the library reads " + jsontext::encode(expected);
    return {};
}

// A text with every kind of value, escape and width of character, and a repeated key.
const std::string seed = "\xEF\xBB\xBF"
                         R"( {"size":{"width":40.0,"height":30},"n":[0,-0,7,-7,0.5,-1.25e-3,2E+2,1e308,)"
                         R"(18446744073709551615,-9223372036854775808,1.7976931348623157e308,5e-324],)"
                         R"("t":"a\"b\\c\/d\b\f\n\r\t\u00e9\u20AC\ud83d\ude00 ü € 😀","k":[true,false,null,{},[]],)"
                         R"("n":{"x":{"y":[[{"z":""}]]}}})"
                         "\n";

} // namespace

TEST(JsonReader, ReadsEveryTextAsTheLibraryReadsIt)
{
    const std::string texts[] = {
        seed,
        // Numbers at and past the edges of their kinds.
        "18446744073709551616", "-9223372036854775809", "9223372036854775808", "-0", "-0.0", "0e0",
        "1e400", "-1e400", "1e-400", "-1e-400", "0.000000000000000000000000000001e-300", "123456789e-400",
        "1e99999999999999999999", "1e-99999999999999999999", "4.9406564584124654e-324", "2.4703282292062327e-324",
        "1.7976931348623159e308", "01", "-", "1.", ".5", "1e", "1e+", "+1", "0x10", "1.5e3.2", "-01", "1E-2",
        // Exponents at and past the limits of a 64-bit integer, with long and short mantissas.
        "10e9223372036854775807", "-10e9223372036854775807", "0.5e-9223372036854775808", "-0.5e-9223372036854775808",
        "1e9223372036854775807", "1e-9223372036854775808", "0.1e-9223372036854775809", "0.000001e9223372036854775807",
        "12345678901234567890e9223372036854775800", "0.0000000001e-9223372036854775800",
        std::string(400, '9') + "e9223372036854775500", "0." + std::string(400, '0') + "1e-9223372036854775808",
        "1e+000000000000000000009223372036854775807", "1e-00000000000000000000000000000400",
        "1e" + std::string(400, '9'), "1e-" + std::string(400, '9'), "-0.000e-99999999999999999999",
        // Strings: escapes, surrogates, control characters and UTF-8 out of RFC 3629.
        R"("\ud800")", R"("\udc00")", R"("\ud800\u0041")", R"("\ud800x")", R"("\uDBFF\uDFFF")", R"("\u00")",
        R"("\x")", R"("\u0000")", "\"\x1F\"", "\"\x7F\"", "\"\xC0\x80\"", "\"\xC2\x80\"", "\"\xE0\x9F\xBF\"",
        "\"\xE0\xA0\x80\"", "\"\xED\x9F\xBF\"", "\"\xED\xA0\x80\"", "\"\xF0\x8F\xBF\xBF\"", "\"\xF4\x8F\xBF\xBF\"",
        "\"\xF4\x90\x80\x80\"", "\"\xF5\x80\x80\x80\"", "\"\xFF\"", "\"\xC3\"", "\"\xE2\x82\"", "\"unclosed",
        // Structure, words and space.
        "", " ", "\xEF\xBB\xBF", "\xEF\xBB", "\xEF\xBB\xBF\xEF\xBB\xBF{}", "{}", "[]", "[1,]", "[,1]", "{,}",
        R"({"a":1,})", R"({"a" 1})", R"({"a":})", R"({1:2})", "{'a':1}", R"({"a":1}{})", "[1] x", "\t\r\n[1]\n",
        "true", "tru", "True", "nul", "null ", "falsey", "[1 2]", "[\v1]", "/* */1",
        // A repeated key keeps its first place and its last value, nested or not.
        R"({"a":1,"b":2,"a":3})", R"({"a":{"c":1,"c":[2]},"b":0,"a":{"d":4}})",
    };
    for (const std::string &text : texts)
        EXPECT_EQ(disagreement(text), "") << "text: " << text;
}

// Texts a damaged or mistyped file holds: the seed with bytes dropped, added, changed and cut off,
// each change drawn from the characters that matter to a reader.
TEST(JsonReader, ReadsDamagedTextsAsTheLibraryReadsThem)
{
    const std::string alphabet = "{}[],:\"\\/ \t\nubfnrtuleE.+-0123456789aAdD\x1F\x7F\x80\xBF\xC3\xE0\xED\xF0\xF4\xFF"s;
    std::mt19937 random(20261216);
    const auto pick = [&](std::size_t bound) { return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random); };
    int refused = 0;
    for (int round = 0; round < 20'000; ++round) {
        std::string text = seed;
        for (std::size_t changes = 1 + pick(3); changes > 0; --changes) {
            const std::size_t at = pick(text.size());
            switch (pick(4)) {
            case 0:
                text.erase(at, 1);
                break;
            case 1:
                text.insert(at, 1, alphabet[pick(alphabet.size())]);
                break;
            case 2:
                text[at] = alphabet[pick(alphabet.size())];
                break;
            default:
                text.resize(at);
                break;
            }
            if (text.empty())
                break;
        }
        const std::string differs = disagreement(text);
        ASSERT_EQ(differs, "") << "text: " << text;
        refused += jsontext::decode(std::string_view(text)) ? 0 : 1;
    }
    // Both sides of the line were walked.
    EXPECT_GT(refused, 1000);
    EXPECT_LT(refused, 19'000);
}

TEST(JsonReader, ARepeatedKeyKeepsItsFirstPlaceAndItsLastValue)
{
    const std::optional<Json> read = jsontext::decode(std::string_view(R"({"a":1,"b":{"x":0,"x":[1]},"a":3.0})"));
    ASSERT_TRUE(read);
    EXPECT_EQ(jsontext::encode(*read), R"({"a":3.0,"b":{"x":[1]}})");
}
