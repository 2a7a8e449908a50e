// The lenient readers and the envelope, as tables of hostile values.
#include "NetJsonExtension.h"
#include "NetResponse.h"

#include <gtest/gtest.h>

namespace {

// Puts one JSON text under the key k so that the keyed readers can all be asked the same question.
// The word missing is a marker and not JSON: it leaves the key out, while the text null stores a
// JSON null under it. The decoded result is dereferenced unchecked, so a row must hold valid JSON.
Json object(const char *valueJson)
{
    Json result = Json::object();
    if (std::string_view(valueJson) != "missing")
        result["k"] = *jsontext::decode(std::string_view(valueJson));
    return result;
}

} // namespace

TEST(NetJsonTest, ReadersOfHostileValues)
{
    // The value column is JSON source, so 20 is a number and \"20\" a string. An integer read
    // refuses the real 20.0 and gives 0, yet cuts the string "20.5" down to 20.
    const struct
    {
        const char *value;
        const char *asString;
        qint64 asInt;
        double asDouble;
        // Numbers are true only as whole non-zero values: 20 is true, 20.0 and 0 are false.
        // Strings follow another rule, by which "20.5" and "true" are true and "abc" is false.
        bool asBool;
    } rows[] = {
        {"20", "20", 20, 20.0, true},
        {"20.0", "20.0", 0, 20.0, false},
        {"20.5", "20.5", 0, 20.5, false},
        {"\"20\"", "20", 20, 20.0, true},
        {"\"20.5\"", "20.5", 20, 20.5, true},
        {"\"abc\"", "abc", 0, 0.0, false},
        {"\"true\"", "true", 0, 0.0, true},
        {"\"false\"", "false", 0, 0.0, false},
        {"\" \"", " ", 0, 0.0, false},
        {"0", "0", 0, 0.0, false},
        {"true", "", 0, 0.0, true},
        {"null", "", 0, 0.0, false},
        {"[1]", "", 0, 0.0, false},
        {"{\"a\":1}", "", 0, 0.0, false},
        {"missing", "", 0, 0.0, false},
    };
    for (const auto &row : rows) {
        const Json value = object(row.value);
        EXPECT_EQ(NetJsonExtension::getString(value, "k"), QString::fromUtf8(row.asString)) << row.value;
        EXPECT_EQ(NetJsonExtension::getInt(value, "k"), row.asInt) << row.value;
        EXPECT_DOUBLE_EQ(NetJsonExtension::getDouble(value, "k"), row.asDouble) << row.value;
        EXPECT_EQ(NetJsonExtension::getBool(value, "k"), row.asBool) << row.value;
    }
    // With a default given, a stored null counts as no value, so the default comes back instead of
    // an empty text.
    EXPECT_EQ(NetJsonExtension::getString(object("null"), "k", QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(NetJsonExtension::getNullableInt(object("\"x\""), "k"), std::nullopt);
    EXPECT_EQ(NetJsonExtension::getNullableDouble(object("missing"), "k", 1.5), 1.5);
    EXPECT_TRUE(NetJsonExtension::getBool(object("missing"), "k", true));
    EXPECT_FALSE(NetJsonExtension::getBool(object("2.0"), "k", false)) << "a real number gives the default";
    EXPECT_EQ(NetJsonExtension::getJsonObject(object("[1]"), "k"), Json::object());
    EXPECT_EQ(NetJsonExtension::getJsonObject(object("{\"a\":1}"), "k")["a"], 1);
    EXPECT_EQ(NetJsonExtension::getString(Json::array(), "k"), QString()) << "not an object at all";
}

TEST(NetJsonTest, ListReaders)
{
    // Multiplying by ten makes the mapper's work visible: [1,2,3] must come out as 10, 20, 30.
    const std::function<qint64(const Json &)> mapper = [](const Json &element) { return element.get<qint64>() * 10; };
    EXPECT_EQ(NetJsonExtension::getList<qint64>(object("[1,2,3]"), "k", mapper), (QList<qint64>{10, 20, 30}));
    EXPECT_TRUE(NetJsonExtension::getList<qint64>(object("{}"), "k", mapper).isEmpty());
    // The nullable reader keeps apart what getList merges: a value that is no list gives nullopt,
    // an empty list gives a list without elements.
    EXPECT_FALSE(NetJsonExtension::getNullableList<qint64>(object("\"1\""), "k", mapper).has_value());
    EXPECT_EQ(NetJsonExtension::getNullableList<qint64>(object("[]"), "k", mapper), QList<qint64>());
    EXPECT_EQ(NetJson::getList<qint64>(*jsontext::decode(std::string_view("[4]")), mapper), QList<qint64>{40});
    EXPECT_TRUE(NetJson::getList<qint64>(Json::object(), mapper).isEmpty());
}

TEST(NetJsonTest, StringConversions)
{
    EXPECT_TRUE(NetStringNullExtension::isNullOrBlank(std::nullopt));
    EXPECT_TRUE(NetStringNullExtension::isNullOrBlank(QStringLiteral(" \t")));
    EXPECT_FALSE(NetStringNullExtension::isNullOrBlank(QStringLiteral("a")));
    // The fraction is cut, not rounded, so "12.9" gives 12. Digits after a leading letter are not
    // picked out, so "x12" gives the default 5.
    EXPECT_EQ(NetStringNullExtension::toNullableInt(QStringLiteral("12.9"), 5), 12);
    EXPECT_EQ(NetStringNullExtension::toNullableInt(QStringLiteral("x12"), 5), 5);
    EXPECT_EQ(NetStringNullExtension::toNullableInt(QStringLiteral(" "), 5), 5);
    EXPECT_EQ(NetStringNullExtension::toInt(QStringLiteral("-3")), -3);
    EXPECT_EQ(NetStringNullExtension::toNullableDouble(QStringLiteral("2.5"), 1.0), 2.5);
    EXPECT_EQ(NetStringNullExtension::toDouble(QStringLiteral("abc")), 0.0);
}

TEST(NetJsonTest, EnvelopeErrTable)
{
    // An err that yields no whole number becomes -1, so a body without err cannot pass for err 0.
    // Unlike getInt, this reader takes a real without a fraction: 1.0 gives 1, 0.5 gives -1. The
    // string "0.0" still gives -1.
    const struct
    {
        const char *body;
        qint64 err;
    } rows[] = {
        {R"({"err":0})", 0},        {R"({"err":5})", 5},          {R"({"err":0.0})", 0},     {R"({"err":1.0})", 1},
        {R"({"err":0.5})", -1},     {R"({"err":"0"})", 0},        {R"({"err":"7"})", 7},     {R"({"err":"abc"})", -1},
        {R"({"err":""})", -1},      {R"({"err":null})", -1},      {R"({})", -1},             {R"({"err":true})", -1},
        {R"({"err":[0]})", -1},     {R"({"err":{"a":0}})", -1},   {R"({"err":"0.0"})", -1},
    };
    for (const auto &row : rows)
        EXPECT_EQ(NetResponse::fromJson(*jsontext::decode(std::string_view(row.body))).err, row.err) << row.body;

    // The keys arrive in a different order from the one expected of toJson, which shows that the
    // writer sets its own order.
    const NetResponse full = NetResponse::fromJson(*jsontext::decode(std::string_view(R"({"data":[1],"code":"C","msg":"m","err":0})")));
    EXPECT_EQ(full.msg, QStringLiteral("m"));
    EXPECT_EQ(full.code, QStringLiteral("C"));
    EXPECT_EQ(full.data, Json::array({1}));
    EXPECT_EQ(jsontext::encode(full.toJson()), R"({"err":0,"msg":"m","code":"C","data":[1]})");
}
