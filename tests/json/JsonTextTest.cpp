/*
 * Pins down the text form that jsontext writes and accepts: how doubles are spelled, that key
 * order and number kinds survive, how strings are escaped, and which input is refused with which
 * reason. The tests call its free functions directly and share no state, so they may run in any
 * order. Decoding goes through the std::string_view and the QString overload, and the nesting and
 * NUL tests put the same text through both, since the two have to judge it alike.
 */
#include "DeepJson.h"
#include "JsonText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(JsonText, DoublesAlwaysCarryAFractionOrAnExponent)
{
    // Whole values keep ".0" so that they read back as doubles, and negative zero keeps its sign.
    // Exponents start between 0.000001 and 1e-7 on the small side and between 1e20 and 1e21 on the
    // large one. The sum 0.1 + 0.2 needs all seventeen digits to give the same double again.
    const std::pair<double, const char *> cases[] = {
        {20.0, "20.0"},
        {100.0, "100.0"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {10.5, "10.5"},
        {-3.25, "-3.25"},
        {0.1 + 0.2, "0.30000000000000004"},
        {0.000001, "0.000001"},
        {1e-7, "1e-7"},
        {1.5e-9, "1.5e-9"},
        {1e20, "100000000000000000000.0"},
        {1e21, "1e+21"},
        {1.25e300, "1.25e+300"},
        {123456.789, "123456.789"},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(jsontext::formatDouble(value), expected) << value;
    // JSON has no spelling for NaN.
    EXPECT_EQ(jsontext::formatDouble(std::numeric_limits<double>::quiet_NaN()), "null");
}

TEST(JsonText, EncodeKeepsKeyOrderAndNumberKinds)
{
    Json json = Json::object();
    // The keys go in out of alphabetical order, so an object type that sorts them would fail the
    // comparison below.
    json["z"] = 1;
    json["a"] = 2.0;
    // 4294967295 is the largest unsigned 32-bit value; squeezed through a signed int it would come
    // out as -1.
    json["m"] = Json::array({4294967295u, -3, "x\"y", nullptr, true});
    json["k"] = Json{{"w", 20.0}};
    EXPECT_EQ(jsontext::encode(json), R"({"z":1,"a":2.0,"m":[4294967295,-3,"x\"y",null,true],"k":{"w":20.0}})");
}

TEST(JsonText, DecodeKeepsIntegersAndDoublesApartAndRejectsBadText)
{
    const auto json = jsontext::decode(std::string_view(R"({"b":5,"a":5.0,"c":-1})"));
    ASSERT_TRUE(json);
    EXPECT_TRUE(jsontext::isInteger((*json)["b"]));
    EXPECT_TRUE(jsontext::isInteger((*json)["c"]));
    // 5.0 equals 5 in value, so only the fraction in the text can tell the two kinds apart.
    EXPECT_FALSE(jsontext::isInteger((*json)["a"]));
    EXPECT_EQ(json->begin().key(), "b");
    EXPECT_EQ(jsontext::encode(*json), R"({"b":5,"a":5.0,"c":-1})");

    // One text breaks off inside an object, the other goes on after a complete array.
    EXPECT_FALSE(jsontext::decode(std::string_view("{\"a\":")));
    EXPECT_FALSE(jsontext::decode(QStringLiteral("[1,2] trailing")));
}

TEST(JsonText, NestingPastTheLimitIsRefusedWithItsReason)
{
    // The depth is the number of brackets open at once: nested(3) is "[[[]]]".
    const auto nested = [](int depth) {
        return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']');
    };
    const struct
    {
        std::string text;
        bool read;
    } rows[] = {
        {nested(jsontext::maxDepth), true},
        {nested(jsontext::maxDepth + 1), false},
        // The outer object is one level.
        {R"({"x":)" + nested(jsontext::maxDepth - 1) + "}", true},
        {R"({"x":)" + nested(jsontext::maxDepth) + "}", false},
        {deeplyNestedJson(20'000), false},
        {deeplyNestedJson(100'000), false},
        // Brackets inside strings, escaped quotes among them, are text.
        {R"({"x":")" + std::string(5000, '[') + R"(\"{{{{\\"})", true},
        {R"(["\\", )" + nested(jsontext::maxDepth - 1) + "]", true},
        {R"(["\\", )" + nested(jsontext::maxDepth) + "]", false},
        // Unclosed at depth: refused all the same, never read to its end.
        {std::string(100'000, '['), false},
    };
    for (const auto &row : rows) {
        // Cut short because some rows are 100,000 characters and longer.
        SCOPED_TRACE(row.text.substr(0, 80));
        QString reason;
        const std::optional<Json> decoded = jsontext::decode(std::string_view(row.text), &reason);
        EXPECT_EQ(decoded.has_value(), row.read);
        EXPECT_EQ(jsontext::decode(QString::fromStdString(row.text)).has_value(), row.read);
        // An accepted text leaves the reason empty.
        EXPECT_EQ(reason, row.read ? QString() : QStringLiteral("nested deeper than 256 levels"));
    }
    // A text that is broken but shallow gets the general reason, not the one about depth.
    QString reason;
    EXPECT_FALSE(jsontext::decode(std::string_view("[1,"), &reason));
    EXPECT_EQ(reason, QStringLiteral("not valid JSON"));
}

TEST(JsonText, ARawNulByteIsRefusedWhereverItStandsWithItsOffset)
{
    using namespace std::string_literals;
    const struct
    {
        // Built from literals with the s suffix, which take their length from the literal; a plain
        // C string would end at the first NUL.
        std::string text;
        // Counted in bytes from zero: {"schema":{}} fills offsets 0 to 12, so the NUL behind it is
        // at 13.
        std::size_t offset;
    } rows[] = {
        // The library's reader would answer with the value before the NUL and ignore the rest.
        {"{\"schema\":{}}\0{\"templates\":[1]}"s, 13},
        {"[\"a.vqz\"]\0"s, 9},
        {"\0{}"s, 0},
        {"[1,\0 2]"s, 3},
        {"{\"a\":\"x\0y\"}"s, 7},
        // The NUL is what is said, whatever follows it.
        {"{}\0"s + deeplyNestedJson(20'000), 2},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.text.substr(0, 40)));
        const QString expected = QStringLiteral("not valid JSON: a NUL byte at offset %1").arg(row.offset);
        QString reason;
        EXPECT_FALSE(jsontext::decode(std::string_view(row.text), &reason));
        EXPECT_EQ(reason, expected);
        // Cleared so that the second check cannot pass on the text the first call left behind.
        reason.clear();
        // The size is passed along, as fromUtf8 would otherwise stop at the NUL.
        EXPECT_FALSE(jsontext::decode(QString::fromUtf8(row.text.data(), qsizetype(row.text.size())), &reason));
        EXPECT_EQ(reason, expected);
    }

    // Written as an escape, a NUL is text like any other.
    const std::optional<Json> escaped = jsontext::decode(std::string_view(R"({"a":"x\u0000y"})"));
    ASSERT_TRUE(escaped);
    EXPECT_EQ((*escaped)["a"].get<std::string>(), "x\0y"s);
    EXPECT_EQ(jsontext::decode(jsontext::encodeToString(*escaped)), escaped) << "and reads back as written";
}

TEST(JsonText, EncodeReplacesInvalidUtf8InsteadOfThrowing)
{
    // The literal is split because a hex escape takes every hex digit that follows, and "b" is
    // one.
    const Json json = std::string("a\xff" "b");
    EXPECT_EQ(jsontext::encode(json), "\"a\xEF\xBF\xBD" "b\"");
}

TEST(JsonText, KeysAndTextsAreEscapedAsTheJsonLibraryEscapesThem)
{
    // The row with a NUL states its length of five, or the string would end after "nul".
    const std::vector<std::string> texts = {
        "", "plain_key", "with space ~", "quote\"inside", "back\\slash", "line\nbreak", "tab\t", std::string("nul\0x", 5),
        "\x1f", "del\x7f", "中文", "caf\xC3\xA9", "bad\xff" "utf8", "/slash",
    };
    for (const std::string &text : texts) {
        SCOPED_TRACE(Json(text).dump(-1, ' ', true, Json::error_handler_t::replace));
        // The library's compact dump, with characters beyond ASCII left as they are, is the
        // yardstick.
        const std::string quoted = Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
        Json object = Json::object();
        // The same text serves as key and as value, so both places have to escape it alike.
        object[text] = text;
        EXPECT_EQ(jsontext::encode(object), "{" + quoted + ":" + quoted + "}");
    }
}
