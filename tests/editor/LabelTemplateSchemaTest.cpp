// Reading and writing the editor's label schema: strict kinds, fixed defaults, the four extension keys
// and the refusal of sizes and scales that would divide by zero.
#include "entity/LabelTemplateSchema.h"
#include "entity/LabelTemplateStorage.h"
#include "LabelJsonError.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Splices `extra` in before the outer closing brace, so it must be empty or begin with a comma: `,
// "scale": 3.0` gives `{"size": {...}, "scale": 3.0}`. The size here is valid, so what a row shows
// comes from its own extra keys.
Json schemaWith(const char *extra)
{
    const std::string text = std::string(R"({"size": {"width": 120.0, "height": 90.0})") + extra + "}";
    return Json::parse(text);
}

// Turns a refused read into its message and an accepted one into nullopt. Only LabelJsonError is
// caught, so an exception of another type is not counted as a refusal. Callers parse the text
// before the call, outside the try, which keeps malformed row text apart from a schema error.
std::optional<std::string> failureOf(const Json &json)
{
    try {
        LabelTemplateSchema::fromJson(json);
        return std::nullopt;
    } catch (const LabelJsonError &error) {
        return std::string(error.what());
    }
}

} // namespace

TEST(LabelTemplateSchemaTest, ValuesOfTheWrongKindFailTheRead)
{
    // `named` is a piece of text the failure message must contain. The parser keeps 120 and 120.0
    // as different kinds of number, and the read is strict about it both ways: an integer width
    // fails, and so does a real `quarter_turns`. The background image row expects "scale", the key
    // its object lacks.
    const struct
    {
        const char *json;
        const char *named;
    } rows[] = {
        {R"({"scale": 3.0})", "size"},
        {R"({"size": null})", "size"},
        {R"({"size": {"width": 120, "height": 90.0}})", "width"},
        {R"({"size": {"width": 120.0, "height": 90.0}, "scale": 3})", "scale"},
        {R"({"size": {"width": 120.0, "height": 90.0}, "circular": 1})", "circular"},
        {R"({"size": {"width": 120.0, "height": 90.0}, "quarter_turns": 1.0})", "quarter_turns"},
        {R"({"size": {"width": 120.0, "height": 90.0}, "version": 3})", "version"},
        {R"({"size": {"width": 120.0, "height": 90.0}, "device": 1})", "device"},
        {R"({"size": {"width": 120.0, "height": 90.0}, "template_shape_id": 7})", "template_shape_id"},
        {R"({"size": {"width": 120.0, "height": 90.0}, "title": false})", "title"},
        {R"({"size": {"width": 120.0, "height": 90.0}, "background_image": {"data": "x", "type": "network"}})", "scale"},
        {R"([1, 2])", "schema"},
    };
    for (const auto &row : rows) {
        const std::optional<std::string> failure = failureOf(Json::parse(row.json));
        // Has to stop the test here, because the next line dereferences the message.
        ASSERT_TRUE(failure) << row.json;
        EXPECT_NE(failure->find(row.named), std::string::npos) << *failure;
    }
}

TEST(LabelTemplateSchemaTest, ZeroOrNegativeSizesAndScalesAreRefusedWithTheirKey)
{
    // These numbers are reals, so they pass the check on kind and are refused for their value
    // alone.
    const struct
    {
        const char *json;
        const char *named;
    } rows[] = {
        {R"({"size": {"width": 0.0, "height": 90.0}})", "width"},
        {R"({"size": {"width": 120.0, "height": -1.0}})", "height"},
        {R"({"size": {"width": 120.0, "height": 90.0}, "scale": 0.0})", "scale"},
        {R"({"size": {"width": 120.0, "height": 90.0}, "scale": -3.0})", "scale"},
    };
    for (const auto &row : rows) {
        const std::optional<std::string> failure = failureOf(Json::parse(row.json));
        ASSERT_TRUE(failure) << row.json;
        EXPECT_NE(failure->find(row.named), std::string::npos) << *failure;
        // The key alone would also match the wrong-kind message for the same key, so this text
        // ties the failure to the range rule.
        EXPECT_NE(failure->find("above zero"), std::string::npos) << *failure;
    }
}

TEST(LabelTemplateSchemaTest, AbsentNullAndIgnoredValuesTakeTheirDefaults)
{
    using Check = std::function<void(const LabelTemplateSchema &)>;
    // Each row pairs extra keys with a check of the schema read from them. Some wrong values are
    // ignored here instead of failing the read: a string for a colour or a background image, an
    // unknown device name, or the wrong kind of number for the two column keys.
    const struct
    {
        const char *extra;
        Check check;
    } rows[] = {
        {"", [](const LabelTemplateSchema &s) {
             EXPECT_EQ(s.size, QSizeF(120, 90));
             EXPECT_EQ(s.scale, 1.0);
             EXPECT_FALSE(s.circular);
             EXPECT_EQ(s.quarterTurns, 0);
             EXPECT_FALSE(s.backgroundImage);
             // Without a colour the background is opaque white, with the alpha in the top byte. In
             // the rows below, 4294901760 is 0xFFFF0000, opaque red, while 8589934591 is
             // 0x1FFFFFFFF, one bit too wide for 32 bits, and must come out as white.
             EXPECT_EQ(s.backgroundColor, 0xFFFFFFFFu);
             EXPECT_FALSE(s.version);
             EXPECT_FALSE(s.device);
             EXPECT_FALSE(s.columnCount);
             EXPECT_FALSE(s.columnSpacing);
             EXPECT_FALSE(s.templateShapeId);
             EXPECT_FALSE(s.title);
         }},
        {R"(, "scale": null, "circular": null, "quarter_turns": null, "version": null, "title": null)",
         [](const LabelTemplateSchema &s) {
             EXPECT_EQ(s.scale, 1.0);
             EXPECT_FALSE(s.circular);
             EXPECT_EQ(s.quarterTurns, 0);
             EXPECT_FALSE(s.version);
             EXPECT_FALSE(s.title);
         }},
        {R"(, "scale": 3.0, "circular": true, "quarter_turns": 3, "version": "002", "device": "iOS")",
         [](const LabelTemplateSchema &s) {
             EXPECT_EQ(s.scale, 3.0);
             EXPECT_TRUE(s.circular);
             EXPECT_EQ(s.quarterTurns, 3);
             EXPECT_EQ(s.version, QStringLiteral("002"));
             // Device names are matched with their case: "iOS" is read here, while "ios" in the
             // next row leaves the device empty.
             EXPECT_EQ(s.device, TargetPlatform::IOS);
         }},
        {R"(, "device": "ios")", [](const LabelTemplateSchema &s) { EXPECT_FALSE(s.device); }},
        {R"(, "device": "amiga")", [](const LabelTemplateSchema &s) { EXPECT_FALSE(s.device); }},
        {R"(, "background_color": "#FF0000")", [](const LabelTemplateSchema &s) { EXPECT_EQ(s.backgroundColor, 0xFFFFFFFFu); }},
        {R"(, "background_color": 4294901760)", [](const LabelTemplateSchema &s) { EXPECT_EQ(s.backgroundColor, 0xFFFF0000u); }},
        {R"(, "background_color": 8589934591)", [](const LabelTemplateSchema &s) { EXPECT_EQ(s.backgroundColor, 0xFFFFFFFFu); }},
        {R"(, "background_image": "picture.png")", [](const LabelTemplateSchema &s) { EXPECT_FALSE(s.backgroundImage); }},
        {R"(, "background_image": {"data": "https://example.com/a.png", "type": "network", "scale": 1.0})",
         [](const LabelTemplateSchema &s) {
             // A fatal check inside a lambda leaves only the lambda, which is enough to protect
             // the dereference that follows.
             ASSERT_TRUE(s.backgroundImage);
             EXPECT_EQ(s.backgroundImage->type(), LvImageType::Network);
         }},
        {R"(, "column_count": 2, "column_spacing": 1.5, "template_shape_id": "spec-9", "title": "Jars")",
         [](const LabelTemplateSchema &s) {
             EXPECT_EQ(s.columnCount, 2);
             EXPECT_EQ(s.columnSpacing, 1.5);
             EXPECT_EQ(s.templateShapeId, QStringLiteral("spec-9"));
             EXPECT_EQ(s.title, QStringLiteral("Jars"));
         }},
        {R"(, "column_count": 2.0, "column_spacing": 2)", [](const LabelTemplateSchema &s) {
             // The kinds are swapped in this row: the count must be an integer and the spacing a
             // real, so 2.0 and 2 both leave their fields empty.
             EXPECT_FALSE(s.columnCount);
             EXPECT_FALSE(s.columnSpacing);
         }},
        {R"(, "column_count": "2", "column_spacing": "2.0")", [](const LabelTemplateSchema &s) {
             EXPECT_FALSE(s.columnCount);
             EXPECT_FALSE(s.columnSpacing);
         }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.extra);
        row.check(LabelTemplateSchema::fromJson(schemaWith(row.extra)));
    }
}

TEST(LabelTemplateSchemaTest, AnEmptySizeIsAHundredByAHundred)
{
    // Missing sides default to 100 each, but the size object itself must be there: a missing or
    // null size fails the read.
    EXPECT_EQ(LabelTemplateSchema::fromJson(Json::parse(R"({"size": {}})")).size, QSizeF(100, 100));
}

TEST(LabelTemplateSchemaTest, TheFourExtensionKeysFollowTheEngineKeysAndAreNullWhenAbsent)
{
    const LabelTemplateSchema read = LabelTemplateSchema::fromJson(schemaWith(R"(, "scale": 3.0)"));
    const Json written = read.toJson();
    std::vector<std::string> keys;
    for (const auto &[key, value] : written.items())
        keys.push_back(key);
    // Comparing vectors checks the order as well as the names. Absent values still get their key,
    // so a schema read with only a size and a scale writes all twelve.
    const std::vector<std::string> expected = {"size", "scale", "circular", "quarter_turns", "background_image",
                                               "background_color", "version", "device", "column_count",
                                               "column_spacing", "template_shape_id", "title"};
    EXPECT_EQ(keys, expected);
    for (const char *key : {"column_count", "column_spacing", "template_shape_id", "title", "version"})
        EXPECT_TRUE(written[key].is_null()) << key;
}

TEST(LabelTemplateSchemaTest, WrittenSchemaReadsBackTheSame)
{
    // 4278190335 is 0xFF0000FF, opaque blue. The values differ from the defaults, so a key lost on
    // the way would show up.
    const Json original = schemaWith(R"(, "scale": 3.0, "circular": true, "quarter_turns": 1, "background_color": 4278190335,
        "version": "003", "device": "windows", "column_count": 3, "column_spacing": 2.0,
        "template_shape_id": "spec-1", "title": "Shelf")");
    const Json written = LabelTemplateSchema::fromJson(original).toJson();
    // The comparison is between two written forms, not with the original, because writing adds
    // keys the original leaves out, such as a null `background_image`.
    EXPECT_EQ(LabelTemplateSchema::fromJson(written).toJson(), written);
    // Equality treats 2 and 2.0 as the same number, so the kind needs its own check. A spacing
    // written as 2 would be read back as absent.
    EXPECT_TRUE(written["column_spacing"].is_number_float()) << "a gap is written as a real so it reads back";
    EXPECT_TRUE(jsontext::isInteger(written["column_count"]));
    EXPECT_EQ(written["column_spacing"].get<double>(), 2.0);
    EXPECT_EQ(written["title"], "Shelf");
}

TEST(LabelTemplateSchemaTest, StorageWritesTheSchemaThenTheNodes)
{
    LabelTemplateStorage storage;
    storage.schema = LabelTemplateSchema::fromJson(schemaWith(""));
    const Json json = storage.toJson();
    EXPECT_EQ(json.begin().key(), "schema");
    // A storage without nodes still writes an empty array, not null.
    EXPECT_TRUE(json["templates"].is_array());
    EXPECT_TRUE(json["templates"].empty());
    EXPECT_TRUE(json["schema"]["title"].is_null());
}
