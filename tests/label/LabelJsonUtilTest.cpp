/*
 * Checks how label records in JSON are read into typed values, and how sizes and enumeration names
 * are written back. Most checks are rows of one table: a record, a reader call that turns its
 * result into text, and the text wanted, so readers with different result types share a single
 * loop. Rows without a wanted text must end in LabelJsonError. The tests after the loop fix what
 * the table can't show: the wording of the error, the number form of a written size, and the names
 * stored for enumerators.
 */
#include "LabelJsonUtil.h"

#include <gtest/gtest.h>

#include <QVariant>

#include <functional>

namespace {

// The text must be valid JSON, because value() is called on the decoded result with no branch for
// an error. Going through text keeps 50 and 50.0 apart as int and double, a difference that
// several rows rely on.
Json parse(const char *text)
{
    return jsontext::decode(std::string_view(text)).value();
}

// One reader applied to one record: either the value it gives (as text) or a type error.
struct ReaderCase
{
    const char *name;
    const char *record;
    std::function<QString(const Json &)> read;
    const char *expected; // nullptr: the reader must fail with a type error
};

// QString::arg prints doubles in the short "g" form, which is why 50.0 appears as 50 and 5.5 as
// 5.5 in the wanted texts.
QString sizeText(QSizeF size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// Milliseconds since the epoch compare exactly and don't depend on the machine's time zone. A
// refused moment leaves as the reader's exception and doesn't turn into "nothing".
QString momentText(const Json &map)
{
    const std::optional<QDateTime> moment = LabelJsonUtil::readMoment(map);
    return moment ? QString::number(moment->toMSecsSinceEpoch()) : QStringLiteral("nothing");
}

template <typename E>
QString nameOr(const std::optional<E> &value)
{
    return value ? storedName(*value) : QStringLiteral("nothing");
}

// Some results come from arithmetic. The colour 8589934591 is 0x1FFFFFFFF, and keeping the low 32
// bits leaves ffffffff. The calendar's ends, 8640000000000000 either way, are 100,000,000 days of
// 86,400,000 milliseconds around the epoch, so one millisecond more is refused.
// 9000000000000000000 still fits a signed 64-bit integer and must fail on the calendar's range,
// while 18446744073709551615 doesn't fit one at all.
const ReaderCase readerCases[] = {
    {"size with both doubles", R"({"size":{"width":50.0,"height":20.0}})",
     [](const Json &m) { return sizeText(LabelJsonUtil::readSize(m)); }, "50x20"},
    {"missing width counts as 100", R"({"size":{"height":20.0}})",
     [](const Json &m) { return sizeText(LabelJsonUtil::readSize(m)); }, "100x20"},
    {"integer width is a type error", R"({"size":{"width":50,"height":20.0}})",
     [](const Json &m) { return sizeText(LabelJsonUtil::readSize(m)); }, nullptr},
    {"missing size object is a type error", R"({})",
     [](const Json &m) { return sizeText(LabelJsonUtil::readSize(m)); }, nullptr},
    {"size under another key", R"({"max_size":{"width":5.5}})",
     [](const Json &m) { return sizeText(LabelJsonUtil::readSize(m, "max_size")); }, "5.5x100"},
    {"offset with missing y", R"({"offset":{"x":4.0}})",
     [](const Json &m) { auto p = LabelJsonUtil::readOffset(m); return QStringLiteral("%1,%2").arg(p.x()).arg(p.y()); },
     "4,0"},
    {"offset as text is a type error", R"({"offset":"0,0"})",
     [](const Json &m) { auto p = LabelJsonUtil::readOffset(m); return QStringLiteral("%1,%2").arg(p.x()).arg(p.y()); },
     nullptr},
    {"key absent", R"({})", [](const Json &m) { return LabelJsonUtil::readKey(m).value_or(QStringLiteral("nothing")); },
     "nothing"},
    {"key as number is a type error", R"({"id":12})",
     [](const Json &m) { return LabelJsonUtil::readKey(m).value_or(QString()); }, nullptr},
    {"colour absent is opaque black", R"({})",
     [](const Json &m) { return QString::number(LabelJsonUtil::readColor(m), 16); }, "ff000000"},
    {"colour 0 stays transparent", R"({"color":0})",
     [](const Json &m) { return QString::number(LabelJsonUtil::readColor(m), 16); }, "0"},
    {"colour keeps the low 32 bits", R"({"color":8589934591})",
     [](const Json &m) { return QString::number(LabelJsonUtil::readColor(m), 16); }, "ffffffff"},
    {"colour default when given", R"({"color":null})",
     [](const Json &m) { return QString::number(LabelJsonUtil::readColor(m, "color", 0xFF112233), 16); }, "ff112233"},
    {"colour as double is a type error", R"({"color":1.0})",
     [](const Json &m) { return QString::number(LabelJsonUtil::readColor(m), 16); }, nullptr},
    {"clip ignores case", R"({"clip_behavior":"HARDEDGE"})",
     [](const Json &m) { return storedName(LabelJsonUtil::readClip(m)); }, "hardEdge"},
    {"unknown clip is none", R"({"clip_behavior":"rounded"})",
     [](const Json &m) { return storedName(LabelJsonUtil::readClip(m)); }, "none"},
    {"clip absent is none", R"({})", [](const Json &m) { return storedName(LabelJsonUtil::readClip(m)); }, "none"},
    {"decoration ignores case", R"({"decoration":"Underline"})",
     [](const Json &m) { return storedName(LabelJsonUtil::readDecoration(m)); }, "underline"},
    {"decoration under another key", R"({"text_decoration":"THROUGH"})",
     [](const Json &m) { return storedName(LabelJsonUtil::readDecoration(m, "text_decoration")); }, "through"},
    {"unknown decoration is none", R"({"decoration":"blink"})",
     [](const Json &m) { return storedName(LabelJsonUtil::readDecoration(m)); }, "none"},
    {"enumeration names are case-sensitive", R"({"type":"DottedLine"})",
     [](const Json &m) { return nameOr(LabelJsonUtil::readEnumKey<LvLineType>(m, "type")); }, "nothing"},
    {"enumeration by exact name", R"({"type":"dottedLineTwoPoint"})",
     [](const Json &m) { return nameOr(LabelJsonUtil::readEnumKey<LvLineType>(m, "type")); }, "dottedLineTwoPoint"},
    {"unknown enumeration name", R"({"code":"hologram"})",
     [](const Json &m) { return nameOr(LabelJsonUtil::readEnumKey<NodeCode>(m, "code")); }, "nothing"},
    {"lock absent is false", R"({})", [](const Json &m) { return QVariant(LabelJsonUtil::readLock(m)).toString(); },
     "false"},
    {"quarter turns absent", R"({"quarter_turns":null})",
     [](const Json &m) { auto t = LabelJsonUtil::readQuarterTurns(m); return t ? QString::number(*t) : QStringLiteral("nothing"); },
     "nothing"},
    {"angle absent is 0", R"({})", [](const Json &m) { return QString::number(LabelJsonUtil::readAngle(m)); }, "0"},
    {"integer angle is a type error", R"({"angle":90})",
     [](const Json &m) { return QString::number(LabelJsonUtil::readAngle(m)); }, nullptr},
    {"version 003 is 3", R"({"version":"003"})",
     [](const Json &m) { auto v = LabelJsonUtil::readVersion(m); return v ? QString::number(*v) : QStringLiteral("nothing"); },
     "3"},
    {"version 3a is nothing", R"({"version":"3a"})",
     [](const Json &m) { auto v = LabelJsonUtil::readVersion(m); return v ? QString::number(*v) : QStringLiteral("nothing"); },
     "nothing"},
    {"moment absent", R"({"date_time":null})", momentText, "nothing"},
    {"moment at the calendar's start", R"({"date_time":-8640000000000000})", momentText, "-8640000000000000"},
    {"moment at the calendar's end", R"({"date_time":8640000000000000})", momentText, "8640000000000000"},
    {"moment past the calendar is an error", R"({"date_time":8640000000000001})", momentText, nullptr},
    {"moment of 9e18 milliseconds is an error", R"({"date_time":9000000000000000000})", momentText, nullptr},
    {"moment past 64 bits is an error", R"({"date_time":18446744073709551615})", momentText, nullptr},
    {"moment as a double is an error", R"({"date_time":1700000000000.0})", momentText, nullptr},
};

} // namespace

TEST(LabelJsonUtil, ReadersFollowTheStoredTypes)
{
    for (const ReaderCase &row : readerCases) {
        SCOPED_TRACE(row.name);
        // Parsed outside EXPECT_THROW, so that a malformed record can't pass as the reader's own
        // failure.
        const Json record = parse(row.record);
        // Tested before the reader is called, as such a row has no text to compare with.
        if (!row.expected) {
            // An exception of another type fails the row as well.
            EXPECT_THROW(row.read(record), LabelJsonError);
            continue;
        }
        EXPECT_EQ(row.read(record), QString::fromUtf8(row.expected));
    }
}

// The message names the inner key "width" and not the "size" object around it, and gives both the
// wanted and the found type.
TEST(LabelJsonUtil, TypeErrorNamesTheKey)
{
    try {
        LabelJsonUtil::readSize(parse(R"({"size":{"width":50,"height":20.0}})"));
        // Reached if the reader accepts the integer; FAIL records the failure and returns from the
        // test.
        FAIL() << "an integer width must not read as a double";
    } catch (const LabelJsonError &error) {
        EXPECT_STREQ(error.what(), "\"width\": expected double, found int");
    }
}

// A whole number such as 100 has to be written as 100.0, because readSize refuses the int 100 when
// the record is read back. Comparing the text also fixes the order, width before height.
TEST(LabelJsonUtil, SizeIsWrittenWithDoubles)
{
    EXPECT_EQ(jsontext::encode(LabelJsonUtil::sizeToJson(QSizeF(100, 20.5))), R"({"width":100.0,"height":20.5})");
}

TEST(LabelEnums, StoredNamesInDeclarationOrder)
{
    // Adding or removing a NodeCode enumerator changes this count, so the number here must be
    // updated with it.
    EXPECT_EQ(StoredEnum<NodeCode>::count, 21);
    EXPECT_EQ(storedName(NodeCode::SerialNumber), QStringLiteral("serialNumber"));
    // The stored names don't follow one spelling rule: this one has an underscore where
    // serialNumber is in camel case.
    EXPECT_EQ(storedName(NodeCode::InteractiveImage), QStringLiteral("interactive_image"));
    EXPECT_EQ(storedName(NodeCode::Table), QStringLiteral("table"));
    EXPECT_EQ(storedName(TargetPlatform::IOS), QStringLiteral("iOS"));
    EXPECT_EQ(storedName(LvImageType::SvgFile), QStringLiteral("svgFile"));
    EXPECT_EQ(storedName(NodeImageEffectType::BlackAndWhite), QStringLiteral("blackAndWhite"));
    EXPECT_EQ(storedName(ClipBehavior::AntiAliasWithSaveLayer), QStringLiteral("antiAliasWithSaveLayer"));
    // Every name reads back as its own value.
    for (int i = 0; i < StoredEnum<NodeCode>::count; ++i) {
        // The cast relies on the enumerators being numbered from 0 to count - 1 without gaps.
        const auto code = static_cast<NodeCode>(i);
        // Also fails if two codes share a name, since one name can't read back as both.
        EXPECT_EQ(enumFromName<NodeCode>(storedName(code)), code);
    }
}
