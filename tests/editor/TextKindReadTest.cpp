// Reading the editor's text, serial-number and date-time nodes: which keys a stored node must hold,
// the defaults of the others, and that any value of the wrong kind fails the read.
#include "LabelJsonUtil.h"
#include "NodeReadTable.h"
#include "views/nodes/CvDateTimeNode.h"
#include "views/nodes/CvSerialNode.h"
#include "views/nodes/CvTextNode.h"

#include <gtest/gtest.h>

namespace {

// Every value of the complete record arrives in the node.
void expectCompleteRecord(const TextNode &node)
{
    // The complete records of the three kinds agree on these values, so one function checks what
    // all three readers do with the shared keys. A change to a shared value in the record table
    // has to be repeated here.
    EXPECT_EQ(node.key(), QStringLiteral("stored-key"));
    EXPECT_EQ(node.label(), QStringLiteral("Stored"));
    EXPECT_FALSE(node.allowResize());
    EXPECT_FALSE(node.allowMove());
    EXPECT_EQ(node.clipBehavior(), ClipBehavior::HardEdge);
    EXPECT_EQ(node.offset(), QPointF(5, 6));
    EXPECT_EQ(node.color(), 0xFF00FF00u);
    EXPECT_DOUBLE_EQ(node.fontSize(), 12.5);
    EXPECT_EQ(node.decoration(), NodeTextDecoration::Underline);
    EXPECT_TRUE(node.italic());
    EXPECT_TRUE(node.bold());
    EXPECT_EQ(node.size(), std::optional<QSizeF>(QSizeF(50, 20)));
    EXPECT_EQ(node.quarterTurns(), 1);
    EXPECT_TRUE(node.lock());
    EXPECT_DOUBLE_EQ(node.angle(), 30);
    EXPECT_TRUE(node.reverse());
    EXPECT_EQ(node.textColor(), 0xFF112233u);
    EXPECT_EQ(node.backgroundColor(), 0xFF445566u);
    EXPECT_EQ(node.decorationColor(), 0xFF778899u);
    EXPECT_EQ(node.reverseTextColor(), 0xFFAABBCCu);
    EXPECT_EQ(node.reverseBackgroundColor(), 0xFFDDEEFFu);
    EXPECT_EQ(node.reverseDecorationColor(), 0xFF010203u);
    EXPECT_EQ(node.textAlign(), TextAlignment::Right);
    EXPECT_DOUBLE_EQ(node.textStyleHeight(), 0.5);
    EXPECT_DOUBLE_EQ(node.textStyleLetterSpacing(), 1.5);
    // Guards the dereference on the next line. A failed ASSERT leaves this function but not the
    // test that called it.
    ASSERT_NE(node.lvFontFamily(), nullptr);
    EXPECT_EQ(node.lvFontFamily()->fontFamily(), QStringLiteral("Stored Sans"));
    EXPECT_EQ(node.refkey(), std::nullopt);
    EXPECT_TRUE(node.value().is_null());
}

} // namespace

TEST(TextKindReadTest, TextNodeKeysRequiredDefaultedAndRefused)
{
    Json complete = completeTextRecord("text");
    complete["text"] = "Stored text";
    // A key of another kind, here with a number the serial reader itself would refuse, must not
    // disturb reading a text.
    complete["serial"] = 7;
    const auto read = [](const Json &record) { return CvTextNode::formJson(record); };
    expectCompleteRecord(*read(complete));
    EXPECT_EQ(read(complete)->text(), QStringLiteral("Stored text"));

    // The shared rows cover the keys common to the kinds; the options state where the kinds
    // differ. A text must store its permissions and its reverse flag, a serial number need not,
    // and the default font size is 20 for both but 10 for a date.
    auto rows = sharedRowsFor<CvTextNode>({.permissionsRequired = true, .reverseRequired = true, .defaultFontSize = 20});
    // A row with an empty check expects the read to fail; a row with a function expects it to
    // succeed and hands the node to that function. removedKey stands for the key being absent.
    add<CvTextNode>(rows, "text", {removedKey, nullptr, 5, Json::array({"a"})}, {});
    // An empty text is valid, unlike an absent or null one.
    add<CvTextNode>(rows, "text", {""}, [](const CvTextNode &node) { EXPECT_EQ(node.text(), QString()); });
    expectReads(complete, rows, read);
    // A record that is not an object must fail with the reader's own error type too, not with one
    // thrown by the JSON library.
    EXPECT_THROW(read(Json::array()), LabelJsonError);
}

TEST(TextKindReadTest, SerialNodeKeysRequiredDefaultedAndRefused)
{
    Json complete = completeSerialRecord();
    // The text of a serial number is put together from its parts, so a stored "text", even of the
    // wrong kind, is ignored.
    complete["text"] = 5;
    const auto read = [](const Json &record) { return CvSerialNode::fromJson(record); };
    expectCompleteRecord(*read(complete));
    // The stored serial counts up from 0098, shown below for index 0, to 0104 and keeps its four
    // digits between the prefix "No." and the suffix "-A".
    EXPECT_EQ(read(complete)->text(), QStringLiteral("No.0104-A"));

    auto rows = sharedRowsFor<CvSerialNode>({.permissionsRequired = false, .reverseRequired = false, .defaultFontSize = 20});
    // The serial has to be a string: the number 98 could not carry the leading zeros of 0098, and
    // the width of the shown number would be lost.
    add<CvSerialNode>(rows, "serial", {removedKey, nullptr, 98, 98.0}, {});
    add<CvSerialNode>(rows, "interval", {removedKey, nullptr}, [](const CvSerialNode &node) { EXPECT_EQ(node.interval(), 1); });
    // 3.0 is a whole number but stored as a floating-point one, and that is refused just like the
    // string "3".
    add<CvSerialNode>(rows, "interval", {3.0, "3"}, {});
    add<CvSerialNode>(rows, "prefix", {removedKey, nullptr}, [](const CvSerialNode &node) {
        EXPECT_EQ(node.prefix(), std::nullopt);
        EXPECT_EQ(node.text(), QStringLiteral("0104-A"));
    });
    add<CvSerialNode>(rows, "suffix", {removedKey, nullptr}, [](const CvSerialNode &node) { EXPECT_EQ(node.suffix(), std::nullopt); });
    add<CvSerialNode>(rows, "prefix", {1, false}, {});
    add<CvSerialNode>(rows, "suffix", {1, false}, {});
    // Unlike the interval, the index has no default: an absent or null one fails the read.
    add<CvSerialNode>(rows, "serial_index", {removedKey, nullptr, 2.0, "2"}, {});
    // At index 0 no interval is added, so the stored serial itself shows.
    add<CvSerialNode>(rows, "serial_index", {0}, [](const CvSerialNode &node) { EXPECT_EQ(node.text(), QStringLiteral("No.0098-A")); });
    expectReads(complete, rows, read);
}

TEST(TextKindReadTest, DateTimeNodeKeysRequiredDefaultedAndRefused)
{
    Json complete = completeDateRecord();
    complete["text"] = 5;
    complete["serial"] = 5;
    const auto read = [](const Json &record) { return CvDateTimeNode::fromJson(record); };
    expectCompleteRecord(*read(complete));
    // The stored moment is 2023/01/31 08:00, as the rows for the regular type show. The record's
    // offsets move it here: one year and two months lead to 2024/03/31, three days to 2024/04/03,
    // and 4:05 hours to 12:05.
    EXPECT_EQ(read(complete)->timeText(), QStringLiteral("2024/04/03 12:05"));

    const auto readNow = [](const CvDateTimeNode &node) {
        // The node took the time when it was read, a little before this check, so a few seconds of
        // difference are allowed.
        EXPECT_LE(std::abs(node.time().secsTo(QDateTime::currentDateTime())), 5);
    };
    using Offsets = CvGeneralDateTime::Offsets;
    // Builds the check for one row. The expected offsets are captured by value because the row is
    // used after this call has returned.
    const auto offsets = [](Offsets expected) {
        return [expected](const CvDateTimeNode &node) { EXPECT_EQ(node.offsetTime(), expected); };
    };
    auto rows = sharedRowsFor<CvDateTimeNode>({.permissionsRequired = true, .reverseRequired = true, .defaultFontSize = 10});
    add<CvDateTimeNode>(rows, "date_format", {removedKey, nullptr}, [](const CvDateTimeNode &node) {
        EXPECT_EQ(node.dateFormat(), std::nullopt);
        // With one format absent the other part stands alone, with no separator left over.
        EXPECT_EQ(node.timeText(), QStringLiteral("12:05"));
    });
    add<CvDateTimeNode>(rows, "time_format", {removedKey, nullptr}, [](const CvDateTimeNode &node) {
        EXPECT_EQ(node.timeFormat(), std::nullopt);
        EXPECT_EQ(node.timeText(), QStringLiteral("2024/04/03"));
    });
    add<CvDateTimeNode>(rows, "date_format", {1, true}, {});
    add<CvDateTimeNode>(rows, "time_format", {1, true}, {});
    // An unknown string is not an error but means the regular type, and case counts: "Changes" is
    // as unknown as "live". A regular date shows the stored moment without the offsets.
    add<CvDateTimeNode>(rows, "date_type", {removedKey, nullptr, "Changes", "live"}, [](const CvDateTimeNode &node) {
        EXPECT_EQ(node.dateType(), DateType::Regular);
        EXPECT_EQ(node.timeText(), QStringLiteral("2023/01/31 08:00"));
    });
    add<CvDateTimeNode>(rows, "date_type", {1}, {});
    add<CvDateTimeNode>(rows, "offset_time", {removedKey, nullptr, Json::array()}, offsets({}));
    // Entries must be stored as integers. The seventh is not used but is still checked: 7.5 fails,
    // and so does 9223372036854775808, which is one more than a signed 64-bit number holds.
    add<CvDateTimeNode>(rows, "offset_time", {"1,2", Json::object(), Json{1, 2.0}, Json{1, "2"}, Json{1, 2, 3, 4, 5, 6, 7.5},
                                              Json{1, 2, 3, 4, 5, 6, 9223372036854775808u}}, {});
    // Short lists leave the missing units at 0; entries past the sixth are not used.
    add<CvDateTimeNode>(rows, "offset_time", {Json{0, 1}}, [](const CvDateTimeNode &node) {
        EXPECT_EQ(node.offsetTime(), (Offsets{0, 1, 0, 0, 0, 0}));
        // One month after 2023/01/31 would be February 31. The surplus days run over into the next
        // month, giving March 3, instead of stopping at February 28.
        EXPECT_EQ(node.timeText(), QStringLiteral("2023/03/03 08:00"));
    });
    add<CvDateTimeNode>(rows, "offset_time", {Json{1, 2, 3, 4, 5, 6, 7}}, offsets({1, 2, 3, 4, 5, 6}));
    // No moment stored is the moment of reading; one that is not a whole number, or off the
    // calendar, fails.
    add<CvDateTimeNode>(rows, "date_time", {removedKey, nullptr}, readNow);
    // One millisecond past either end of the calendar, then the largest unsigned 64-bit number,
    // which would turn into -1 if it were simply cast to a signed one.
    add<CvDateTimeNode>(rows, "date_time", {8640000000000001, -8640000000000001, 18446744073709551615u}, {});
    // 1.6e12 is whole but stored as floating point. The parsed number is 2^64 + 5, too large for
    // the JSON library's integers, so it arrives as floating point as well; wrapped to 64 bits it
    // would pass as 5.
    add<CvDateTimeNode>(rows, "date_time",
                        {1.6e12, 1746015514000.5, 1e20, Json::parse("18446744073709551621"), "1600000000000"}, {});
    // The limit itself is still accepted; the row above fails one millisecond beyond it.
    add<CvDateTimeNode>(rows, "date_time", {-8640000000000000}, [](const CvDateTimeNode &node) {
        EXPECT_EQ(node.time().toMSecsSinceEpoch(), -8640000000000000);
    });
    expectReads(complete, rows, read);

    // The calendar's first and last moments are still shown as dates.
    complete["date_type"] = "regular";
    // The regular type set above keeps the offsets from moving these moments past the calendar's
    // ends.
    for (const qint64 edge : {-LabelJsonUtil::maxEpochMs, LabelJsonUtil::maxEpochMs}) {
        complete["date_time"] = edge;
        const QString shown = read(complete)->timeText();
        EXPECT_TRUE(shown.contains(u'/') && shown.contains(u':')) << shown.toStdString();
    }
}

TEST(TextKindReadTest, AnyValueUnderAnyKeyReadsOrFailsAsLabelJsonError)
{
    // The lowest 64-bit number is written as a subtraction because its digits without the sign do
    // not fit a signed literal.
    const Json odd[] = {nullptr, true, 0, -1, 18446744073709551615u, -9223372036854775807 - 1, 1e308, -0.0, "",
                        "\xE4\xB8\xAD", Json::array(), Json::array({1, 2.5}), Json::object(), Json{{"width", -1.0}}};
    // Pairs a complete record with its reader. The text's record is finished by a function called
    // on the spot, since "text" has to be present for the unchanged record to be readable.
    const std::pair<Json, std::function<LabelNodePtr(const Json &)>> kinds[] = {
        {[] {
             Json record = completeTextRecord("text");
             record["text"] = "x";
             return record;
         }(),
         [](const Json &record) { return CvTextNode::formJson(record); }},
        {completeSerialRecord(), [](const Json &record) { return CvSerialNode::fromJson(record); }},
        {completeDateRecord(), [](const Json &record) { return CvDateTimeNode::fromJson(record); }},
    };
    for (const auto &[complete, read] : kinds) {
        // Walks the keys of the complete record while the values are replaced in copies, so the
        // object being iterated does not change.
        for (const auto &[key, stored] : complete.items()) {
            for (const Json &value : odd) {
                // The value in place of the key's, and in place of each entry of an object.
                std::vector<Json> records{complete};
                records.front()[key] = value;
                if (stored.is_object()) {
                    // Reaches one level down, so a nested entry of the wrong kind is tried while
                    // its neighbours stay valid.
                    for (const auto &[inner, ignored] : stored.items()) {
                        Json record = complete;
                        record[key][inner] = value;
                        records.push_back(record);
                    }
                }
                for (const Json &record : records) {
                    SCOPED_TRACE(record[key].dump());
                    // Two outcomes are accepted: a node, or a LabelJsonError. Any other exception
                    // passes the handler and fails the test.
                    try {
                        const LabelNodePtr node = read(record);
                        // Whatever was read can be shown and stored again as the same kind.
                        const Json stored = node->toJson();
                        // This holds even when "code" is the key that was replaced: a node that
                        // was read stores the code of its own kind, not the odd value.
                        EXPECT_EQ(stored["code"], complete["code"]);
                        // The stored "text" must be what the node shows, also for serial numbers
                        // and dates, whose text is computed.
                        EXPECT_EQ(jsontext::fromQString(dynamic_cast<const TextNode &>(*node).text()), stored["text"]);
                    } catch (const LabelJsonError &) {
                    }
                }
            }
        }
    }
}
