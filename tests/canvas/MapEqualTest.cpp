/*
 * Checks a comparison of two JSON maps that takes doubles as equal when they agree to two decimals
 * and leaves out keys named in an ignore list. Pairs of JSON texts are decoded and compared, in
 * one table for the verdict and in another for the first debug line printed about a difference.
 * The last test compares const maps that differ in an ignored key alone and then looks for that
 * key in both.
 */
#include "DadodozUtils.h"
#include "DebugCapture.h"

#include <gtest/gtest.h>

namespace {
// Dereferences what decode returns, so the texts in the rows have to be valid JSON.
Json parse(const char *text)
{
    return *jsontext::decode(std::string_view(text));
}
} // namespace

TEST(MapEqual, ComparesAsTheSnapshotTestNeeds)
{
    const QStringList ignore{QStringLiteral("version"), QStringLiteral("device")};
    struct Row { const char *first; const char *second; bool equal; };
    // Doubles are cut, not rounded, to two decimals: 10.504 and 10.5 both give 10.50, 10.51 does
    // not, and -10.509 and -10.501 both give -10.50. An int differs from a double even as 5 and
    // 5.0. A list inside a list counts as different although the contents match, while maps inside
    // a list are compared by their entries.
    const Row rows[] = {
        {R"({"code":"text","a":1,"version":"001","device":"ios"})", R"({"code":"text","a":1,"version":"002","device":"windows"})", true},
        {R"({"angle":10.5})", R"({"angle":10.504})", true},
        {R"({"angle":10.5})", R"({"angle":10.51})", false},
        {R"({"angle":-10.509})", R"({"angle":-10.501})", true},
        {R"({"n":5})", R"({"n":5.0})", false},
        {R"({"n":5})", R"({"n":5})", true},
        {R"({"pts":[[1,2],[3,4]]})", R"({"pts":[[1,2],[3,4]]})", false},
        {R"({"xs":[1,2,"a"]})", R"({"xs":[1,2,"a"]})", true},
        {R"({"xs":[1,2]})", R"({"xs":[1,2,3]})", false},
        {R"({"maps":[{"w":1.001},{"w":2.0}]})", R"({"maps":[{"w":1.0},{"w":2.0}]})", true},
        {R"({"maps":[{"w":1.0}]})", R"({"maps":[{"w":1.0},{"w":2.0}]})", false},
        {R"({"m":{"x":1.0,"y":2.0}})", R"({"m":{"x":1.0,"y":2.001}})", true},
        {R"({"m":{"x":1.0}})", R"({"m":{"x":1.0,"y":2.0}})", false},
        {R"({"s":"a","t":null})", R"({"s":"a","t":null})", true},
        {R"({"a":1})", R"({"a":1,"b":2})", false},
        {R"({"a":1,"b":2})", R"({"a":1,"c":2})", false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(DadodozUtils::isMapEqual(parse(row.first), parse(row.second), ignore), row.equal) << row.first << " vs " << row.second;
}

TEST(MapEqual, PrintsTheFirstDifferenceItFinds)
{
    struct Row { const char *first; const char *second; QString line; };
    const Row rows[] = {
        {R"({"code":"text","a":1})", R"({"code":"text","a":1,"b":2})", QStringLiteral("code = text;  map1.keys.length != map2.keys.length")},
        {R"({"code":"line","n":5})", R"({"code":"line","n":5.0})", QStringLiteral("code = line; key = n; val1.runtimeType != val2.runtimeType; val1 = int val2 = double")},
        {R"({"code":"text","x":10.5})", R"({"code":"text","x":10.51})", QStringLiteral("code = text; key = x; double == false; val1 != val2; val1 = 10.5 val2 = 10.51, double 类型只对比前2位小数，后面的toInt舍去")},
        {R"({"code":"text","s":"a"})", R"({"code":"text","s":"b"})", QStringLiteral("code = text; key = s; val1 != val2; val1 = a val2 = b")},
    };
    for (const Row &row : rows) {
        // Made anew for each row and before the call, so the first line it holds belongs to this
        // row.
        DebugCapture capture;
        EXPECT_FALSE(DadodozUtils::isMapEqual(parse(row.first), parse(row.second)));
        // first() needs a list with an entry, so an empty capture has to end the test here.
        ASSERT_FALSE(capture.lines().isEmpty());
        EXPECT_EQ(capture.lines().first(), row.line);
    }
}

TEST(MapEqual, LeavesTheCallersMapsUntouched)
{
    const Json first = parse(R"({"a":1,"version":"1"})");
    const Json second = parse(R"({"a":1,"version":"2"})");
    EXPECT_TRUE(DadodozUtils::isMapEqual(first, second, {QStringLiteral("version")}));
    EXPECT_TRUE(first.contains("version"));
    EXPECT_TRUE(second.contains("version"));
}
