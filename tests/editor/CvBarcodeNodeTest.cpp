// The editor's barcode element: its reader key by key (absent, null, wrong kind, a whole number
// where a decimal is stored), the content source of version 2 documents, the font record through a
// save and a reload, the copy made for pasting, the minimum size, and the code read back from the
// captured label.
#include "BarcodeReadBack.h"
#include "LabelJsonError.h"
#include "LabelJsonUtil.h"
#include "LabelLocalizationsDelegate.h"
#include "LabelTestSupport.h"
#include "views/nodes/CvBarcodeNode.h"

#include <gtest/gtest.h>

#include <QImage>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A barcode as the engine writes it in the current format.
Json storedBarcode()
{
    // Apart from the code and the version, keys that have a fallback hold something other than
    // that fallback, such as allow_move false where an absent key gives true. A reader that
    // skipped a key would therefore show up in the tests. The decimal points matter too: 12.0
    // parses as a decimal and 12 as a whole number, and the reader tells the two apart. Other
    // helpers start from this record and change single keys, so a new value here reaches their
    // expectations as well.
    return Json::parse(R"({
        "id": "bc", "code": "barcode", "version": "003", "label": "Price", "refkey": "ref-1",
        "offset": {"x": 12.0, "y": 8.0}, "size": {"width": 200.0, "height": 80.0},
        "allow_resize": false, "allow_move": false, "clip_behavior": "hardEdge", "color": 4278190335,
        "quarter_turns": 1, "lock": true, "angle": 30.0, "ratio_box": false,
        "content": "VEL-0042", "font_height": 9.5,
        "lv_font_family": {"font_family": "Serif One", "file_name": "serif.ttf"},
        "date_format": "dd.MM.yyyy", "time_format": "HH:mm", "date_type": "changes",
        "offset_time": [1, 2, 3, 4, 5, 6],
        "lv_type": {"type": "Code39", "name": "Code 39", "max_length": 40, "min_length": 1},
        "text_position": "top", "text_align": "justify", "background_color": 4294901760,
        "serial": "0007", "interval": 3, "serial_index": 2, "prefix": "P", "suffix": "S",
        "text_bold": true, "text_decoration": "underline", "content_type": "number",
        "date_time": 1700000000000, "value": {"kept": false}
    })");
}

// Reads the stored barcode with one key changed. An empty optional removes the key, while an
// optional holding a JSON null stores that null, so "left out" and "written as null" stay two
// separate inputs. A failed read leaves here as the reader's exception.
std::shared_ptr<CvBarcodeNode> readWith(const char *key, const std::optional<Json> &value)
{
    // storedBarcode() parses a new record on each call, so the change made for one case cannot
    // leak into the next.
    Json record = storedBarcode();
    if (value)
        record[key] = *value;
    else
        record.erase(key);
    return CvBarcodeNode::fromJson(record);
}

using Check = std::function<void(const CvBarcodeNode &)>;

// One row of the read table: the key to change, what to put there, and what the node must then
// answer. The last two members each have an empty state with a meaning of its own, so a row needs
// no extra flag for "absent" or "must throw".
struct BarcodeReadCase
{
    const char *key;
    std::optional<Json> value; // none: the key is left out
    Check check;               // none: the read fails
};

// Builds the rows that EachKeyAbsentNullOrOfTheWrongKind runs. Each row changes one key of an
// otherwise good record, so a throw or a fallback can be put down to that key alone. Rows do not
// depend on each other or on their order.
std::vector<BarcodeReadCase> readCases()
{
    // Three named values keep the rows readable: an optional without a value, a
    // default-constructed Json, which is null, and an empty function. Passing null to a row gives
    // an optional that does hold a value, so readWith() stores it instead of erasing the key.
    const std::optional<Json> absent;
    const Json null;
    const Check fails;
    // The offset_time rows capture this array by copy. Their lambdas run after this function has
    // returned, so a capture by reference would point at a dead local.
    const std::array<int, 6> noShift = {0, 0, 0, 0, 0, 0};
    // A missing key usually gives a default, but offset, size, lv_type and ratio_box must be
    // present. Number kinds are strict both ways: 30 fails for angle, 1.0 fails for quarter_turns.
    // Unknown words fall back instead of failing, and case counts, so "QRCODE" reads as a barcode.
    // In offset_time, [0, 1] is padded to six zeros-filled places and a seventh number is dropped,
    // yet a seventh entry that is text still fails, as does 4294967296, which is too large for a
    // 32-bit int. An absent or unknown version keeps the stored content type, as the current
    // format does.
    return {
        {"id", absent, [](const CvBarcodeNode &n) { EXPECT_FALSE(n.key().isEmpty()); EXPECT_NE(n.key(), u"bc"_s); }},
        {"id", null, [](const CvBarcodeNode &n) { EXPECT_NE(n.key(), u"bc"_s); }},
        {"id", 7, fails},
        {"allow_resize", absent, [](const CvBarcodeNode &n) { EXPECT_TRUE(n.allowResize()); }},
        {"allow_resize", null, [](const CvBarcodeNode &n) { EXPECT_TRUE(n.allowResize()); }},
        {"allow_resize", "false", fails},
        {"allow_move", absent, [](const CvBarcodeNode &n) { EXPECT_TRUE(n.allowMove()); }},
        {"allow_move", 0, fails},
        {"clip_behavior", absent, [](const CvBarcodeNode &n) { EXPECT_EQ(n.clipBehavior(), ClipBehavior::None); }},
        {"clip_behavior", "sideways", [](const CvBarcodeNode &n) { EXPECT_EQ(n.clipBehavior(), ClipBehavior::None); }},
        {"clip_behavior", 1, fails},
        {"offset", absent, fails},
        {"offset", null, fails},
        {"offset", Json::object(), [](const CvBarcodeNode &n) { EXPECT_EQ(n.offset(), QPointF(0, 0)); }},
        {"offset", Json{{"x", 12}, {"y", 8.0}}, fails},
        {"offset", "12,8", fails},
        {"color", absent, [](const CvBarcodeNode &n) { EXPECT_EQ(n.color(), 0xFF000000u); }},
        {"color", null, [](const CvBarcodeNode &n) { EXPECT_EQ(n.color(), 0xFF000000u); }},
        {"color", 4278190335.0, fails},
        {"refkey", absent, [](const CvBarcodeNode &n) { EXPECT_FALSE(n.refkey()); }},
        {"refkey", 3, fails},
        {"label", absent, [](const CvBarcodeNode &n) { EXPECT_FALSE(n.label()); }},
        {"label", true, fails},
        {"quarter_turns", absent, [](const CvBarcodeNode &n) { EXPECT_FALSE(n.quarterTurns()); }},
        {"quarter_turns", 1.0, fails},
        {"lock", absent, [](const CvBarcodeNode &n) { EXPECT_FALSE(n.lock()); }},
        {"lock", "yes", fails},
        {"size", absent, fails},
        {"size", null, fails},
        {"size", Json::object(), [](const CvBarcodeNode &n) { EXPECT_EQ(n.size(), QSizeF(100, 100)); }},
        {"size", Json{{"width", 200}, {"height", 80.0}}, fails},
        {"code", absent, [](const CvBarcodeNode &n) { EXPECT_EQ(n.code(), NodeCode::Barcode); }},
        {"code", "qrcode", [](const CvBarcodeNode &n) { EXPECT_EQ(n.code(), NodeCode::Qrcode); }},
        {"code", "QRCODE", [](const CvBarcodeNode &n) { EXPECT_EQ(n.code(), NodeCode::Barcode); }},
        {"code", 13, fails},
        {"angle", absent, [](const CvBarcodeNode &n) { EXPECT_EQ(n.angle(), 0.0); }},
        {"angle", 30, fails},
        {"content", absent, [](const CvBarcodeNode &n) { EXPECT_EQ(n.content(), u""_s); }},
        {"content", null, [](const CvBarcodeNode &n) { EXPECT_EQ(n.content(), u""_s); }},
        {"content", 42, fails},
        // As many characters as the largest code holds, and no more.
        {"content", std::string(maxCodeCharacters, '7'),
         [](const CvBarcodeNode &n) { EXPECT_EQ(n.content().size(), maxCodeCharacters); }},
        {"content", std::string(maxCodeCharacters + 1, '7'), fails},
        {"font_height", absent, [](const CvBarcodeNode &n) { EXPECT_EQ(n.fontHeight(), 15.0); }},
        {"font_height", null, [](const CvBarcodeNode &n) { EXPECT_EQ(n.fontHeight(), 15.0); }},
        {"font_height", 9, fails},
        {"font_height", "9.5", fails},
        {"lv_font_family", absent, [](const CvBarcodeNode &n) { EXPECT_FALSE(n.fontFamily()); }},
        {"lv_font_family", "Serif One", fails},
        {"lv_font_family", Json::object(), fails},
        {"time_format", absent, [](const CvBarcodeNode &n) { EXPECT_FALSE(n.timeFormat()); }},
        {"time_format", 1, fails},
        {"date_format", absent, [](const CvBarcodeNode &n) { EXPECT_FALSE(n.dateFormat()); }},
        {"date_format", null, [](const CvBarcodeNode &n) { EXPECT_FALSE(n.dateFormat()); }},
        {"date_type", absent, [](const CvBarcodeNode &n) { EXPECT_EQ(n.dateType(), DateType::Regular); }},
        {"date_type", "Changes", [](const CvBarcodeNode &n) { EXPECT_EQ(n.dateType(), DateType::Regular); }},
        {"date_type", 1, fails},
        {"offset_time", absent, [=](const CvBarcodeNode &n) { EXPECT_EQ(n.offsetTime(), noShift); }},
        {"offset_time", null, [=](const CvBarcodeNode &n) { EXPECT_EQ(n.offsetTime(), noShift); }},
        {"offset_time", Json::array({0, 1}),
         [](const CvBarcodeNode &n) { EXPECT_EQ(n.offsetTime(), (std::array<int, 6>{0, 1, 0, 0, 0, 0})); }},
        {"offset_time", Json::array({1, 2, 3, 4, 5, 6, 7}),
         [](const CvBarcodeNode &n) { EXPECT_EQ(n.offsetTime(), (std::array<int, 6>{1, 2, 3, 4, 5, 6})); }},
        {"offset_time", Json::array({0, 1.0}), fails},
        {"offset_time", Json::array({0, 0, 0, 0, 0, 0, "7"}), fails},
        {"offset_time", Json::array({4294967296LL}), fails},
        {"offset_time", "0,0,1", fails},
        {"lv_type", absent, fails},
        {"lv_type", null, fails},
        {"lv_type", Json::object(), fails},
        {"lv_type", "Code39", fails},
        {"lv_type", Json{{"name", "Code 128"}},
         [](const CvBarcodeNode &n) { EXPECT_EQ(n.barcodeType().type, BarcodeSymbology::Code128); }},
        {"text_position", absent,
         [](const CvBarcodeNode &n) { EXPECT_EQ(n.textPosition(), LvBarcodeTextPosition::Bottom); }},
        {"text_position", "none",
         [](const CvBarcodeNode &n) { EXPECT_EQ(n.textPosition(), LvBarcodeTextPosition::None); }},
        {"text_position", 0, fails},
        {"text_align", absent, [](const CvBarcodeNode &n) { EXPECT_EQ(n.textAlign(), LvBarcodeTextAlign::Center); }},
        {"text_align", "middle", [](const CvBarcodeNode &n) { EXPECT_EQ(n.textAlign(), LvBarcodeTextAlign::Center); }},
        {"text_align", 2, fails},
        {"background_color", absent, [](const CvBarcodeNode &n) { EXPECT_EQ(n.backgroundColor(), 0xFFFFFFFFu); }},
        {"background_color", null, [](const CvBarcodeNode &n) { EXPECT_EQ(n.backgroundColor(), 0xFFFFFFFFu); }},
        {"background_color", "#FF0000", fails},
        {"ratio_box", absent, fails},
        {"ratio_box", null, fails},
        {"ratio_box", "true", fails},
        {"ratio_box", true, [](const CvBarcodeNode &n) { EXPECT_TRUE(n.ratioBox()); }},
        {"serial", absent, [](const CvBarcodeNode &n) { EXPECT_EQ(n.serial(), u"12345678"_s); }},
        {"serial", 7, fails},
        {"interval", absent, [](const CvBarcodeNode &n) { EXPECT_EQ(n.interval(), 1); }},
        {"interval", 3.0, fails},
        {"serial_index", absent, [](const CvBarcodeNode &n) { EXPECT_EQ(n.serialIndex(), 0); }},
        {"serial_index", 2.0, fails},
        {"prefix", absent, [](const CvBarcodeNode &n) { EXPECT_FALSE(n.prefix()); }},
        {"prefix", 1, fails},
        {"suffix", null, [](const CvBarcodeNode &n) { EXPECT_FALSE(n.suffix()); }},
        {"suffix", Json::array(), fails},
        {"text_bold", absent, [](const CvBarcodeNode &n) { EXPECT_FALSE(n.textBold()); }},
        {"text_bold", 1, fails},
        {"text_decoration", absent,
         [](const CvBarcodeNode &n) { EXPECT_EQ(n.textDecoration(), NodeTextDecoration::None); }},
        {"text_decoration", "through",
         [](const CvBarcodeNode &n) { EXPECT_EQ(n.textDecoration(), NodeTextDecoration::Through); }},
        {"text_decoration", 1, fails},
        {"content_type", absent, [](const CvBarcodeNode &n) { EXPECT_EQ(n.contentType(), NodeContentType::String); }},
        {"content_type", "Time", [](const CvBarcodeNode &n) { EXPECT_EQ(n.contentType(), NodeContentType::String); }},
        {"content_type", 2, fails},
        {"date_time", absent, [](const CvBarcodeNode &n) { EXPECT_FALSE(n.dateTime()); }},
        {"date_time", null, [](const CvBarcodeNode &n) { EXPECT_FALSE(n.dateTime()); }},
        {"date_time", 1700000000000.0, fails},
        {"date_time", "2023-11-14", fails},
        // The date element's range of moments, and no further.
        {"date_time", LabelJsonUtil::maxEpochMs,
         [](const CvBarcodeNode &n) { EXPECT_EQ(n.dateTime()->toMSecsSinceEpoch(), LabelJsonUtil::maxEpochMs); }},
        {"date_time", -LabelJsonUtil::maxEpochMs - 1, fails},
        {"date_time", 9'000'000'000'000'000'000, fails},
        {"version", absent, [](const CvBarcodeNode &n) { EXPECT_EQ(n.contentType(), NodeContentType::Number); }},
        {"version", "new", [](const CvBarcodeNode &n) { EXPECT_EQ(n.contentType(), NodeContentType::Number); }},
        {"version", 3, fails},
    };
}

} // namespace

// Reads the unchanged record, so each expectation can be compared directly with the JSON in
// storedBarcode(). It complements the table test, which looks at one changed key at a time and
// would not notice two keys being swapped.
TEST(CvBarcodeNodeRead, EveryKeyOfAStoredBarcode)
{
    const auto node = CvBarcodeNode::fromJson(storedBarcode());
    EXPECT_EQ(node->key(), u"bc"_s);
    EXPECT_EQ(node->label(), u"Price"_s);
    EXPECT_EQ(node->refkey(), u"ref-1"_s);
    EXPECT_EQ(node->offset(), QPointF(12, 8));
    EXPECT_EQ(node->size(), QSizeF(200, 80));
    EXPECT_FALSE(node->allowResize());
    EXPECT_FALSE(node->allowMove());
    EXPECT_EQ(node->clipBehavior(), ClipBehavior::HardEdge);
    // The JSON holds colours as plain decimal numbers: 4278190335 is 0xFF0000FF here, and the
    // background's 4294901760 is 0xFFFF0000. Both exceed the range of a signed 32-bit int, so they
    // have to be read as unsigned or wider values.
    EXPECT_EQ(node->color(), 0xFF0000FFu);
    EXPECT_EQ(node->quarterTurns(), 1);
    EXPECT_TRUE(node->lock());
    EXPECT_EQ(node->angle(), 30.0);
    EXPECT_FALSE(node->ratioBox());
    EXPECT_EQ(node->content(), u"VEL-0042"_s);
    EXPECT_EQ(node->fontHeight(), 9.5);
    // An assertion that ends the test, because the next line dereferences the font record.
    ASSERT_TRUE(node->fontFamily());
    EXPECT_EQ(node->fontFamily()->fontFamily(), u"Serif One"_s);
    EXPECT_EQ(node->dateFormat(), u"dd.MM.yyyy"_s);
    EXPECT_EQ(node->timeFormat(), u"HH:mm"_s);
    EXPECT_EQ(node->dateType(), DateType::Changes);
    EXPECT_EQ(node->offsetTime(), (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
    // The last two numbers are the maximum length and then the minimum, in the order of the JSON
    // keys: 40, then 1.
    EXPECT_EQ(node->barcodeType(), (LvBarcodeType{BarcodeSymbology::Code39, QStringLiteral("Code 39"), 40, 1}));
    EXPECT_EQ(node->textPosition(), LvBarcodeTextPosition::Top);
    EXPECT_EQ(node->textAlign(), LvBarcodeTextAlign::Justify);
    EXPECT_EQ(node->backgroundColor(), 0xFFFF0000u);
    EXPECT_EQ(node->serial(), u"0007"_s);
    EXPECT_EQ(node->interval(), 3);
    EXPECT_EQ(node->serialIndex(), 2);
    EXPECT_EQ(node->prefix(), u"P"_s);
    EXPECT_EQ(node->suffix(), u"S"_s);
    EXPECT_TRUE(node->textBold());
    EXPECT_EQ(node->textDecoration(), NodeTextDecoration::Underline);
    EXPECT_EQ(node->contentType(), NodeContentType::Number);
    EXPECT_EQ(node->dateTime(), QDateTime::fromMSecsSinceEpoch(1700000000000));
    // QDateTime compares moments, so the equality above would also hold for the same instant in
    // UTC. The local time spec needs its own check because it decides which day and hour a
    // formatted text shows.
    EXPECT_EQ(node->dateTime()->timeSpec(), Qt::LocalTime);
    EXPECT_TRUE(node->value().is_null()) << "the editor does not read \"value\" back";
}

// Runs the table from readCases(). Rows with a check must read without an exception and then
// satisfy it; rows without one must throw LabelJsonError, and another exception type counts as a
// failure.
TEST(CvBarcodeNodeRead, EachKeyAbsentNullOrOfTheWrongKind)
{
    for (const BarcodeReadCase &c : readCases()) {
        const std::string value = c.value ? c.value->dump() : std::string("absent");
        // Names the row in failure messages. Without it a failing lambda would report only its own
        // expectation, not the input that led there.
        SCOPED_TRACE(std::string(c.key) + " = " + value);
        // Rows that must fail stop here, since calling an empty std::function would itself throw.
        if (!c.check) {
            EXPECT_THROW(readWith(c.key, c.value), LabelJsonError);
            continue;
        }
        // Declared outside the macro so that the node outlives the statement tested inside it. If
        // the read throws, ASSERT_NO_THROW leaves the whole test, so the null pointer is not
        // dereferenced, but the remaining rows do not run either.
        std::shared_ptr<CvBarcodeNode> node;
        ASSERT_NO_THROW(node = readWith(c.key, c.value));
        c.check(*node);
    }
}

TEST(CvBarcodeNodeRead, TheFontRecordSurvivesASaveAndAReload)
{
    // Starts from the options the reader itself produces and replaces only the font, so the save
    // is tested with the other fields filled in too.
    BarcodeNode::Options options = BarcodeNode::readOptions(storedBarcode());
    options.fontFamily = std::make_shared<LvFontFamily>(LvFontFamily::Fields{
        .fontFamily = QStringLiteral("Mono Two"), .fileName = QStringLiteral("mono-two.ttf")});
    const CvBarcodeNode saved(options);

    // The trip goes from node to JSON to a second node. Comparing the two JSON forms covers what
    // toJson() writes; a field that it leaves out would go unnoticed here.
    const auto reloaded = CvBarcodeNode::fromJson(saved.toJson());
    ASSERT_TRUE(reloaded->fontFamily());
    EXPECT_EQ(reloaded->fontFamily()->toJson(), saved.fontFamily()->toJson());
    EXPECT_EQ(reloaded->toJson(), saved.toJson());
}

// Moves from the old key alone, to both keys, to the new key as null, changing the same record
// step by step, so the order of the steps matters.
TEST(CvBarcodeNodeRead, AFontRecordUnderTheEditorsOldKeyIsRead)
{
    Json record = storedBarcode();
    // The outer font_family is the old key on the barcode; the inner one is the family name within
    // the font record. The stored lv_font_family has to be erased as well, or its "Serif One"
    // would answer instead.
    record["font_family"] = Json{{"font_family", "Old Sans"}};
    record.erase("lv_font_family");
    auto node = CvBarcodeNode::fromJson(record);
    ASSERT_TRUE(node->fontFamily());
    EXPECT_EQ(node->fontFamily()->fontFamily(), u"Old Sans"_s);

    // The engine's key wins; written as null it leaves the old key to answer.
    record["lv_font_family"] = Json{{"font_family", "New Sans"}};
    EXPECT_EQ(CvBarcodeNode::fromJson(record)->fontFamily()->fontFamily(), u"New Sans"_s);
    record["lv_font_family"] = nullptr;
    EXPECT_EQ(CvBarcodeNode::fromJson(record)->fontFamily()->fontFamily(), u"Old Sans"_s);
}

namespace {

// One older document and the content source expected from it. An empty moment means that the node
// must have no date at all, as with plain texts and serial numbers.
struct LegacyCase
{
    const char *name;
    Json keys; // set over a version "002" barcode without content source keys
    NodeContentType type;
    std::optional<QDateTime> moment;
};

// Makes an older record from the current one. The date_type "changes", the offsets and the serial
// keys stay in place, so callers that depend on those must set them.
Json legacyBarcode(const Json &keys)
{
    Json record = storedBarcode();
    // These five keys are removed so that the content and its source come from the caller's keys
    // alone. A left-over "VEL-0042" would otherwise hide a missing content.
    for (const char *key : {"content", "date_format", "time_format", "content_type", "date_time"})
        record.erase(key);
    // Set before the caller's keys are applied, so that a case can replace it, as the "version 1"
    // case does with "001".
    record["version"] = "002";
    for (const auto &[key, value] : keys.items())
        record[key] = value;
    return record;
}

QDateTime local(int year, int month, int day, int hour = 0, int minute = 0)
{
    // Without a time zone argument QDateTime takes local time, which matches how the reader
    // interprets a date in the content. The expected values thus hold in whatever zone the test
    // runs.
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

} // namespace

TEST(CvBarcodeNodeRead, Version2ContentSourceComesFromTheContent)
{
    const NodeContentType text = NodeContentType::String;
    const NodeContentType time = NodeContentType::Time;
    // A serial flag that is the boolean true decides first, even without content; the text "true"
    // does not count. Otherwise the content is tried against the date and time patterns, joined by
    // a space when both are given. A match gives a time and its moment, and anything else is a
    // text. Parsing is lenient: month 13 of 2024 becomes January 2025. With a time pattern alone
    // the day is 1 January 1970. The record still carries six offsets, so the expected moments
    // also show that the stored moment is not shifted.
    const std::vector<LegacyCase> cases = {
        {"serial flag", {{"is_enable_serial", true}, {"content", "12345678"}}, NodeContentType::Number, {}},
        {"serial flag without content", {{"is_enable_serial", true}}, NodeContentType::Number, {}},
        {"serial flag false", {{"is_enable_serial", false}, {"content", "ABC"}}, text, {}},
        {"serial flag not a bool", {{"is_enable_serial", "true"}, {"content", "ABC"}}, text, {}},
        {"date in its pattern", {{"date_format", "yyyy-MM-dd"}, {"content", "2024-03-05"}}, time, local(2024, 3, 5)},
        {"letters", {{"date_format", "yyyy-MM-dd"}, {"content", "ABCDEF"}}, text, {}},
        {"date and time",
         {{"date_format", "yyyy-MM-dd"}, {"time_format", "HH:mm"}, {"content", "2024-03-05 14:30"}},
         time, local(2024, 3, 5, 14, 30)},
        {"time alone under an empty date pattern",
         {{"date_format", ""}, {"time_format", "HH:mm"}, {"content", "14:30"}}, time, local(1970, 1, 1, 14, 30)},
        {"leniently: month 13", {{"date_format", "yyyy-MM-dd"}, {"content", "2024-13-05"}}, time, local(2025, 1, 5)},
        {"no pattern at all", {{"content", "2024-03-05"}}, text, {}},
        {"stored source ignored",
         {{"content", "ABC"}, {"content_type", "number"}, {"date_time", 1700000000000}}, text, {}},
        {"later keys of any kind ignored", {{"content", "ABC"}, {"content_type", 5}, {"date_time", 1.5}}, text, {}},
        {"version 1", {{"version", "001"}, {"date_format", "dd.MM.yyyy"}, {"content", "05.03.2024"}}, time,
         local(2024, 3, 5)},
    };
    for (const LegacyCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<CvBarcodeNode> node;
        ASSERT_NO_THROW(node = CvBarcodeNode::fromJson(legacyBarcode(c.keys)));
        EXPECT_EQ(node->contentType(), c.type);
        // Compares optionals, so a case with no moment fails if the reader sets one.
        EXPECT_EQ(node->dateTime(), c.moment);
    }
}

// Missing, null and numeric content all fail here. That is stricter than the current format, where
// a missing or null content reads as an empty text, and stricter than the serial flag, under which
// the content may be left out.
TEST(CvBarcodeNodeRead, Version2WithoutSerialNeedsItsContent)
{
    EXPECT_THROW(CvBarcodeNode::fromJson(legacyBarcode({{"date_format", "yyyy-MM-dd"}})), LabelJsonError);
    EXPECT_THROW(CvBarcodeNode::fromJson(legacyBarcode({{"content", nullptr}})), LabelJsonError);
    EXPECT_THROW(CvBarcodeNode::fromJson(legacyBarcode({{"content", 20240305}})), LabelJsonError);
}

TEST(CvBarcodeNodeRead, CurrentFormatTakesTheStoredSource)
{
    // Uses the older record only because it lacks content_type and date_time; raising the version
    // on the next line makes it a current document. In version 2 the same content would be
    // recognised as a date.
    Json record = legacyBarcode({{"date_format", "yyyy-MM-dd"}, {"content", "2024-03-05"}});
    record["version"] = "003";
    // The record still holds the offsets 1 to 6. With the regular date type they do not enter the
    // text, so the last expectation can be the plain stored day.
    record["date_type"] = "regular";
    auto node = CvBarcodeNode::fromJson(record);
    EXPECT_EQ(node->contentType(), NodeContentType::String) << "no content_type: a text, however it reads";

    // The type now says time, but no moment is stored. The node does not fall back to parsing the
    // content, so the text is empty although "2024-03-05" would fit the pattern.
    record["content_type"] = "time";
    node = CvBarcodeNode::fromJson(record);
    EXPECT_EQ(node->contentType(), NodeContentType::Time);
    EXPECT_FALSE(node->getDateTime());
    EXPECT_EQ(node->timeText(), u""_s);

    // Once a moment is stored, the text is formatted from it. The 9:15 does not appear because the
    // record has no time format.
    record["date_time"] = local(2024, 3, 5, 9, 15).toMSecsSinceEpoch();
    node = CvBarcodeNode::fromJson(record);
    EXPECT_EQ(node->getDateTime(), local(2024, 3, 5, 9, 15));
    EXPECT_EQ(node->timeText(), u"2024-03-05"_s);
}

// Works through the CvGeneralDateTime reference to show that the setters act on the node itself:
// the final dataText() call goes through the node and sees the changed fields.
TEST(CvBarcodeNode, DateTimeInterfaceChangesOnlyTheFields)
{
    auto node = CvBarcodeNode::fromJson(legacyBarcode({{"date_format", "yyyy-MM-dd"}, {"content", "2024-03-05"}}));
    CvGeneralDateTime &general = *node;
    EXPECT_EQ(general.setDateTime(local(2024, 1, 31)), local(2024, 1, 31));
    general.setTimeFormat(std::nullopt);
    general.setDateType(DateType::Changes);
    general.setGeneralOffsetTime({0, 1, 0, 0, 0, 0});
    // The stored moment stays at 31 January after the offsets are set; the shift is applied only
    // when the text is made. Writing the shifted date back would move it again on each later use.
    EXPECT_EQ(general.getDateTime(), local(2024, 1, 31));
    EXPECT_EQ(general.generalOffsetTime(), (CvGeneralDateTime::Offsets{0, 1, 0, 0, 0, 0}));
    // 31 January and one month: the day carries over into March.
    EXPECT_EQ(general.timeText(), u"2024-03-02"_s);
    // For a barcode with a time source, the encoded data is the same shifted text that the
    // interface returns.
    EXPECT_EQ(node->dataText(), u"2024-03-02"_s);
}

// With a locked ratio the longer side gets the minimum of 10 and the other follows: 200 x 80 has a
// ratio of 2.5, so the height is 10 / 2.5 = 4. With the ratio free both sides stop at 10.
TEST(CvBarcodeNode, MinimumSizeKeepsTheAspectRatio)
{
    struct Case
    {
        QSizeF size;
        bool ratioBox;
        QSizeF minimum;
    };
    for (const Case &c : {Case{{200, 80}, true, {10, 4}}, Case{{200, 80}, false, {10, 10}},
                          Case{{80, 200}, true, {4, 10}}, Case{{50, 50}, true, {10, 10}}}) {
        Json record = storedBarcode();
        // width() and height() return floating-point values, so they are stored as decimals. The
        // size reader refuses whole numbers, so writing these from ints would make the read throw.
        record["size"] = Json{{"width", c.size.width()}, {"height", c.size.height()}};
        record["ratio_box"] = c.ratioBox;
        const auto node = CvBarcodeNode::fromJson(record);
        EXPECT_EQ(node->minBundleSize(), c.minimum) << c.size.width() << " x " << c.size.height();
        // A request of 1 x 1 lies below the minimum on both axes, so clamping has to return
        // exactly the minimum just checked.
        EXPECT_EQ(node->clampSize(QSizeF(1, 1), c.ratioBox), c.minimum);
    }
}

namespace {

// The editor's copy word and the default labels, whatever tables the process holds.
class CvBarcodeCopy : public ::testing::Test
{
protected:
    // The string table belongs to a process-wide instance, so it is set for each test. The labels
    // expected below are built from these three words, and a change here changes them too.
    void SetUp() override
    {
        controller = makeController();
        StringTable table;
        table.set(u"node_replica"_s, u"Copy"_s);
        table.set(u"new_barcode"_s, u"Barcode"_s);
        table.set(u"new_qrcode"_s, u"QR code"_s);
        LabelLocalizationsDelegate::instance().setCurrentString(table, std::nullopt);
    }
    // Removes the table again and sets a fixed locale, so that tests running later in the same
    // process do not see these words.
    void TearDown() override
    {
        LabelLocalizationsDelegate::instance().setCurrentString(std::nullopt, QLocale(u"en_US"_s));
    }

    // Builds a source for copying. No label becomes a JSON null, which reads as no label. The id
    // is erased so that the reader generates a key; otherwise the nodes put into one controller
    // would all be called "bc".
    std::shared_ptr<CvBarcodeNode> barcode(const std::optional<QString> &label, const char *code = "barcode")
    {
        Json record = storedBarcode();
        record["code"] = code;
        record["label"] = label ? Json(label->toStdString()) : Json();
        record.erase("id");
        return CvBarcodeNode::fromJson(record);
    }
    // The cast gives null if copy() returns a node of another class, which the first test checks
    // before it uses the result.
    std::shared_ptr<CvBarcodeNode> copyOf(const CvBarcodeNode &node, const QString &key = u"copy-key"_s)
    {
        return std::dynamic_pointer_cast<CvBarcodeNode>(node.copy(*controller, key));
    }

    std::unique_ptr<LabelCanvasController> controller;
};

} // namespace

// Compares the full JSON of source and copy, so a field that is added to toJson() later is covered
// without a change here. Only the id and the label are taken out first. The offset stays in the
// comparison, because with an empty controller the copy keeps its source's place.
TEST_F(CvBarcodeCopy, KeepsEveryFieldButKeyLabelAndOffset)
{
    const auto source = barcode(u"Price"_s);
    const auto copy = copyOf(*source);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->key(), u"copy-key"_s);
    EXPECT_EQ(copy->refkey(), source->refkey());
    EXPECT_EQ(copy->fontFamily(), source->fontFamily()) << "the same font record";
    Json expected = source->toJson();
    Json copied = copy->toJson();
    for (Json *json : {&expected, &copied}) {
        for (const char *key : {"id", "label"})
            json->erase(key);
    }
    EXPECT_EQ(copied, expected);
}

// The label is the source's own, or else the default name for its code, followed by a hyphen and
// the copy word. If that is taken, a number is added.
TEST_F(CvBarcodeCopy, LabelIsTheSourcesOrTheKindsNameMadeUnique)
{
    EXPECT_EQ(copyOf(*barcode(u"Price"_s))->label(), u"Price-Copy"_s);
    EXPECT_EQ(copyOf(*barcode(std::nullopt))->label(), u"Barcode-Copy"_s);
    EXPECT_EQ(copyOf(*barcode(std::nullopt, "qrcode"))->label(), u"QR code-Copy"_s);

    // Taken among barcodes; a QR code of the same label does not count.
    auto taken = barcode(u"Price-Copy"_s);
    auto qrcode = barcode(u"Price-Copy1"_s, "qrcode");
    controller->addAll({taken, qrcode}, false);
    // "Price-Copy" is held by a barcode, so the new copy gets a 1. The QR code already named
    // "Price-Copy1" is of the other kind; if it counted, the result would need another number. In
    // the next line the QR copy can be "Price-Copy" because only a barcode has that label.
    EXPECT_EQ(copyOf(*barcode(u"Price"_s))->label(), u"Price-Copy1"_s);
    EXPECT_EQ(copyOf(*barcode(u"Price"_s, "qrcode"))->label(), u"Price-Copy"_s);
}

TEST_F(CvBarcodeCopy, PastedOverItsSourceItMovesAside)
{
    const auto source = barcode(u"Price"_s);
    EXPECT_EQ(copyOf(*source)->offset(), source->offset()) << "nothing in the way";
    // From here the source occupies its own spot. The copy then moves by 10 on both axes, from
    // (12, 8) to (22, 18), so that it does not hide the source.
    controller->addAll({source}, false);
    EXPECT_EQ(copyOf(*source)->offset(), source->offset() + QPointF(10, 10));
}

namespace {

// The print image of a label of 100 x 50 mm holding `node` alone, cropped to the node.
QImage capturedNode(LabelCanvasController &controller, const CanvasNodePtr &node)
{
    // The node has to be in the controller before the capture, as the image shows the controller's
    // label. The node should be the only one there, or a neighbour could reach into the crop.
    controller.addAll({node}, false);
    const QHash<QString, QByteArray> images = controller.screenshotToImage();
    const QImage print = QImage::fromData(images.value(u"bg_white"_s), "PNG");
    constexpr double pixelsPerUnit = InfiniteCanvasController::imagePixelRatio;
    const QRectF box = node->box();
    // The box is in canvas units and the image in pixels, so both corner and size are scaled.
    // toAlignedRect() rounds outwards to whole pixels, so an outer bar is not cut off by a
    // fraction.
    return print.copy(QRectF(box.topLeft() * pixelsPerUnit, box.size() * pixelsPerUnit).toAlignedRect());
}

// Turns the stored barcode into one that a decoder can read from an image: upright, away from the
// label's corner, black on white, and without a caption beside the bars.
Json drawnBarcode(const Json &keys)
{
    Json record = storedBarcode();
    for (const char *key : {"quarter_turns", "angle", "lock", "clip_behavior"})
        record.erase(key);
    record["offset"] = Json{{"x", 20.0}, {"y", 20.0}};
    record["background_color"] = 0xFFFFFFFF;
    record["color"] = 0xFF000000;
    record["text_position"] = "none";
    // Keeps the stored offsets 1 to 6 out of the printed date, so the dated case can expect the
    // day in its content.
    record["date_type"] = "regular";
    // Applied last, so a case can override what was set above as well as keys such as size, code
    // and version.
    for (const auto &[key, value] : keys.items())
        record[key] = value;
    return record;
}

} // namespace

TEST(CvBarcodeNodeCapture, ReadBarcodesDecodeFromTheCapturedLabel)
{
    struct Case
    {
        const char *name;
        Json keys;
        QString data;
    };
    const Json code128 = Json{{"type", "Code128"}, {"name", "Code 128"}};
    const Json qr = Json{{"type", "QrCode"}, {"name", "QR Code"}};
    // The serial case encodes 7 + 2 x 3 = 13, from serial "0007", index 2 and interval 3, padded
    // back to four digits between prefix and suffix: P0013S. The dated case stores "2024-3-5" but
    // must decode as "2024-03-05", which shows that the bars come from the parsed date and not
    // from the raw content. It also still carries a stored content_type of "number", which version
    // 2 ignores. The QR case sets a square size because its symbol is square.
    const std::vector<Case> cases = {
        {"fixed content", {{"lv_type", code128}, {"content_type", "string"}, {"content", "VEL-0042"}}, u"VEL-0042"_s},
        {"serial number", {{"lv_type", code128}, {"content_type", "number"}}, u"P0013S"_s},
        {"version 2 date",
         {{"version", "002"}, {"lv_type", code128}, {"date_format", "yyyy-MM-dd"}, {"time_format", nullptr},
          {"content", "2024-3-5"}},
         u"2024-03-05"_s},
        {"QR code",
         {{"code", "qrcode"}, {"lv_type", qr}, {"size", {{"width", 120.0}, {"height", 120.0}}},
          {"content_type", "string"}, {"content", "https://vellora.example/s/42"}},
         u"https://vellora.example/s/42"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new controller for each case, so the captured label holds one code only.
        auto controller = makeController();
        const auto node = CvBarcodeNode::fromJson(drawnBarcode(c.keys));
        // The crop ends at the node's own box, and decoders need a blank margin around a code to
        // find its edges, so one is added before reading.
        EXPECT_EQ(decodeBarcode(withQuietZone(capturedNode(*controller, node))), c.data);
    }
}
