/*
 * Supplies complete stored records and a table of altered values for testing how text-like nodes
 * are read. The serial and date records start from the text record and add their own keys. Each
 * table row names a key, the values to put in its place and a check on the resulting node, where
 * an empty check stands for a read that must fail. The stored values mostly differ from the
 * defaults, so a default seen after removing a key cannot be the stored value showing through.
 */
#include "NodeReadTable.h"

#include <QDateTime>

namespace {

using TextCheck = std::function<void(const TextNode &)>;
using TextRow = ReadRow<TextNode>;

// Adds three rows for one colour: absent or null gives the fallback, a string, real or boolean
// fails, and an integer is taken whole, so 0x80FF0000 keeps its half-transparent alpha. The member
// pointer selects the getter, and the checks capture by value because they run after this function
// has returned.
void addColour(std::vector<TextRow> &rows, const char *key, QRgb fallback, QRgb (TextNode::*colour)() const)
{
    add(rows, key, {removedKey, nullptr}, [=](const TextNode &node) { EXPECT_EQ((node.*colour)(), fallback); });
    add(rows, key, {"#FF000000", 1.0, true}, {});
    add(rows, key, {0x80FF0000u}, [=](const TextNode &node) { EXPECT_EQ((node.*colour)(), 0x80FF0000u); });
}

// The integer 2 fails just as the string does, as only reals are accepted. -1.25 must be read
// unchanged, so these fields allow negative values, which the font size does not.
void addDecimal(std::vector<TextRow> &rows, const char *key, double fallback, double (TextNode::*field)() const)
{
    add(rows, key, {removedKey, nullptr}, [=](const TextNode &node) { EXPECT_DOUBLE_EQ((node.*field)(), fallback); });
    add(rows, key, {2, "2.0", true}, {});
    add(rows, key, {-1.25}, [=](const TextNode &node) { EXPECT_DOUBLE_EQ((node.*field)(), -1.25); });
}

} // namespace

// `id` and `refkey` hold different texts, so a check can tell which of them became the node's key.
Json completeTextRecord(const char *code)
{
    // The braces make an object only while every entry is a pair starting with a string. One entry
    // of another form would turn the whole record into an array.
    return Json{
        {"code", code},
        {"id", "stored-key"},
        {"label", "Stored"},
        {"allow_resize", false},
        {"allow_move", false},
        {"clip_behavior", "hardEdge"},
        {"offset", {{"x", 5.0}, {"y", 6.0}}},
        {"color", 0xFF00FF00u},
        {"font_size", 12.5},
        {"decoration", "underline"},
        {"italic", true},
        {"bold", true},
        {"size", {{"width", 50.0}, {"height", 20.0}}},
        {"quarter_turns", 1},
        {"lock", true},
        {"angle", 30.0},
        {"reverse", true},
        {"text_color", 0xFF112233u},
        {"background_color", 0xFF445566u},
        {"decoration_color", 0xFF778899u},
        {"reverse_text_color", 0xFFAABBCCu},
        {"reverse_background_color", 0xFFDDEEFFu},
        {"reverse_decoration_color", 0xFF010203u},
        {"text_align", "right"},
        {"text_style_height", 0.5},
        {"text_style_letter_spacing", 1.5},
        {"lv_font_family", {{"font_family", "Stored Sans"}, {"file_name", "stored.ttf"}}},
        {"refkey", "stored-refkey"},
        {"value", {{"kept", false}}},
    };
}

Json completeSerialRecord()
{
    Json record = completeTextRecord("serialNumber");
    // The serial is stored as text, which keeps its leading zeros.
    record["serial"] = "0098";
    record["interval"] = 3;
    record["prefix"] = "No.";
    record["suffix"] = "-A";
    record["serial_index"] = 2;
    return record;
}

Json completeDateRecord()
{
    Json record = completeTextRecord("datetime");
    record["date_format"] = "yyyy/MM/dd";
    record["time_format"] = "HH:mm";
    record["date_type"] = "changes";
    // Plain numbers in braces become an array, here of six integers.
    record["offset_time"] = {1, 2, 3, 4, 5, 6};
    // The date and time are in the machine's local zone, so the stored milliseconds differ between
    // machines, and a check must compare local time, not a fixed number.
    record["date_time"] = QDateTime(QDate(2023, 1, 31), QTime(8, 0)).toMSecsSinceEpoch();
    return record;
}

std::vector<ReadRow<TextNode>> sharedTextRows(const TextKindRules &rules)
{
    std::vector<TextRow> rows;
    add(rows, "label", {removedKey, nullptr}, [](const TextNode &node) { EXPECT_EQ(node.label(), std::nullopt); });
    add(rows, "label", {5, true}, {});
    // A missing, null or empty id gives the node a fresh key, which must be neither empty nor
    // borrowed from the stored id or `refkey`.
    add(rows, "id", {removedKey, nullptr, ""}, [](const TextNode &node) {
        EXPECT_FALSE(node.key().isEmpty());
        EXPECT_NE(node.key(), QStringLiteral("stored-key"));
        EXPECT_NE(node.key(), QStringLiteral("stored-refkey"));
    });
    add(rows, "id", {5, Json::object()}, {});
    for (const char *key : {"allow_resize", "allow_move"}) {
        const bool resize = std::string(key) == "allow_resize";
        const TextCheck permitted = [resize](const TextNode &node) {
            EXPECT_TRUE(resize ? node.allowResize() : node.allowMove());
        };
        // The rules decide this row: where permissions are required an absent one fails the read,
        // otherwise it defaults to true. The record stores false, so true has to come from the
        // default.
        add(rows, key, {removedKey, nullptr}, rules.permissionsRequired ? TextCheck() : permitted);
        add(rows, key, {1, "true"}, {});
        add(rows, key, {true}, permitted);
    }
    // An unknown word falls back to None, while a value that is not text fails in the next row.
    add(rows, "clip_behavior", {removedKey, nullptr, "nothing"},
        [](const TextNode &node) { EXPECT_EQ(node.clipBehavior(), ClipBehavior::None); });
    add(rows, "clip_behavior", {1}, {});
    // One integer coordinate is enough to fail the read, even beside a valid real. An empty object
    // is accepted and gives (0, 0).
    add(rows, "offset", {removedKey, nullptr, 3.0, Json{{"x", 1}, {"y", 2.0}}}, {});
    add(rows, "offset", {Json::object()}, [](const TextNode &node) { EXPECT_EQ(node.offset(), QPointF(0, 0)); });
    add(rows, "color", {removedKey, nullptr}, [](const TextNode &node) { EXPECT_EQ(node.color(), 0xFF000000u); });
    add(rows, "color", {"#FF00FF00", 2.0}, {});
    // The size is copied into the check because `rules` is only a reference and may be gone by the
    // time the row runs.
    add(rows, "font_size", {removedKey, nullptr},
        [size = rules.defaultFontSize](const TextNode &node) { EXPECT_DOUBLE_EQ(node.fontSize(), size); });
    add(rows, "font_size", {12, "12.0", -10.0}, {});
    add(rows, "decoration", {removedKey, nullptr, "wavy"},
        [](const TextNode &node) { EXPECT_EQ(node.decoration(), NodeTextDecoration::None); });
    add(rows, "decoration", {2}, {});
    // These two have no default: leaving them out fails as surely as a wrong kind.
    for (const char *key : {"italic", "bold"})
        add(rows, key, {removedKey, nullptr, 1, "true"}, {});
    add(rows, "reverse", {removedKey, nullptr}, rules.reverseRequired ? TextCheck() : [](const TextNode &node) {
        EXPECT_FALSE(node.reverse());
    });
    add(rows, "reverse", {0, "false"}, {});
    add(rows, "size", {removedKey, nullptr, 100.0, Json{{"width", 50}, {"height", 20.0}}}, {});
    add(rows, "size", {Json::object()},
        [](const TextNode &node) { EXPECT_EQ(node.size(), std::optional<QSizeF>(QSizeF(100, 100))); });
    // An absent turn stays empty on a node, unlike the label schema, where it becomes 0.
    add(rows, "quarter_turns", {removedKey, nullptr},
        [](const TextNode &node) { EXPECT_EQ(node.quarterTurns(), std::nullopt); });
    add(rows, "quarter_turns", {1.0, "1"}, {});
    add(rows, "lock", {removedKey, nullptr}, [](const TextNode &node) { EXPECT_FALSE(node.lock()); });
    add(rows, "lock", {1, "true"}, {});
    addDecimal(rows, "angle", 0.0, &TextNode::angle);
    addColour(rows, "text_color", 0xFF000000, &TextNode::textColor);
    // The normal background defaults to fully transparent, while the reversed one is opaque black
    // behind white text.
    addColour(rows, "background_color", 0x00000000, &TextNode::backgroundColor);
    addColour(rows, "decoration_color", 0xFF000000, &TextNode::decorationColor);
    addColour(rows, "reverse_text_color", 0xFFFFFFFF, &TextNode::reverseTextColor);
    addColour(rows, "reverse_background_color", 0xFF000000, &TextNode::reverseBackgroundColor);
    addColour(rows, "reverse_decoration_color", 0xFFFFFFFF, &TextNode::reverseDecorationColor);
    // Names are matched with their case, so "Right" counts as unknown and gives Left, not the
    // stored "right".
    add(rows, "text_align", {removedKey, nullptr, "Right", "middle"},
        [](const TextNode &node) { EXPECT_EQ(node.textAlign(), TextAlignment::Left); });
    add(rows, "text_align", {"justify"}, [](const TextNode &node) { EXPECT_EQ(node.textAlign(), TextAlignment::Justify); });
    add(rows, "text_align", {1}, {});
    addDecimal(rows, "text_style_height", 0.0, &TextNode::textStyleHeight);
    addDecimal(rows, "text_style_letter_spacing", 0.0, &TextNode::textStyleLetterSpacing);
    add(rows, "lv_font_family", {removedKey, nullptr}, [](const TextNode &node) { EXPECT_EQ(node.lvFontFamily(), nullptr); });
    add(rows, "lv_font_family", {"Stored Sans", Json{{"font_family", 3}}}, {});
    // Keys the editor never reads back: nothing they hold fails the read or reaches the node.
    add(rows, "refkey", {5, Json::array()}, [](const TextNode &node) {
        EXPECT_EQ(node.refkey(), std::nullopt);
        EXPECT_EQ(node.key(), QStringLiteral("stored-key"));
    });
    add(rows, "value", {"text"}, [](const TextNode &node) { EXPECT_TRUE(node.value().is_null()); });
    return rows;
}
