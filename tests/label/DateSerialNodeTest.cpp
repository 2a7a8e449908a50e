/*
 * Exercises date and serial-number label nodes, first through their static calendar and text
 * functions, then as nodes with text, size and JSON, and last inside a controller. Tables of
 * inputs pin the arithmetic, and the node tests then check that setters, JSON reading and copying
 * lead to the same computed text. The tick test shares one tick source with the controller and
 * fires it by hand, running the event loop after each tick so that rebuilds can be counted without
 * waiting for real time. Moments are built in local time, so expected texts hold in whichever zone
 * the tests run.
 */
#include "LabelJsonError.h"
#include "LabelTestSupport.h"
#include "LabelUtils.h"
#include "LocalMoment.h"
#include "TextTestSupport.h"
#include "node/LabelNodeReader.h"
#include "node/LvDateTimeNode.h"
#include "node/LvSerialNode.h"
#include "view/LabelCanvasHost.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

// A date of the live kind with a fixed size, so tests that don't ask about sizing skip the default
// one. Callers change single options afterwards, for instance to DateType::Regular for a date that
// stands still.
LvDateTimeNode::Options liveDate(QDateTime time, LvDateTimeNode::Offsets offsets = {})
{
    return {.text = textOptions(QString(), QSizeF(100, 20)),
            .dateFormat = QStringLiteral("yyyy-MM-dd"),
            .timeFormat = QStringLiteral("HH:mm:ss"),
            .dateType = DateType::Changes,
            .offsetTime = offsets,
            .time = std::move(time)};
}

} // namespace

TEST(DateCarry, AddsTheSixOffsetsLikeCalendarArithmetic)
{
    // Each field is added first and the overflow carried afterwards, with no clamping to the
    // month's end. January 31 plus one month is February 31: with 28 days in February 2023 that is
    // 3 days too many, hence March 3, and in leap year 2024 it is 2 too many, hence March 2.
    const struct
    {
        QDateTime start;
        // In the order years, months, days, hours, minutes, seconds. Negative values borrow from
        // the larger field: minus 13 months from January 2023 is December 2021.
        LvDateTimeNode::Offsets offsets;
        QDateTime expected;
    } rows[] = {
        {localMoment(2023, 1, 31), {0, 1, 0, 0, 0, 0}, localMoment(2023, 3, 3)},
        {localMoment(2024, 1, 31), {0, 1, 0, 0, 0, 0}, localMoment(2024, 3, 2)},
        {localMoment(2023, 12, 15), {0, 1, 0, 0, 0, 0}, localMoment(2024, 1, 15)}, // month 13
        {localMoment(2023, 3, 1), {0, 0, -1, 0, 0, 0}, localMoment(2023, 2, 28)},  // day 0
        {localMoment(2024, 3, 1), {0, 0, -1, 0, 0, 0}, localMoment(2024, 2, 29)},
        {localMoment(2024, 2, 29), {1, 0, 0, 0, 0, 0}, localMoment(2025, 3, 1)},
        {localMoment(2023, 1, 15), {0, -13, 0, 0, 0, 0}, localMoment(2021, 12, 15)},
        {localMoment(2023, 12, 31, 23, 59, 59), {0, 0, 0, 0, 0, 1}, localMoment(2024, 1, 1)},
        {localMoment(2023, 1, 1, 0, 0, 0), {0, 0, 0, -1, 0, 0}, localMoment(2022, 12, 31, 23)},
        {localMoment(2023, 5, 10, 10, 30), {0, 0, 0, 0, 90, 0}, localMoment(2023, 5, 10, 12)},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(LvDateTimeNode::addCalendar(row.start, row.offsets), row.expected)
            << row.start.toString(Qt::ISODate).toStdString();
    }
    // Milliseconds are dropped; sums off any calendar answer nothing rather than wrapping.
    EXPECT_EQ(LvDateTimeNode::addCalendar(localMoment(2023, 1, 1).addMSecs(500), {}), localMoment(2023, 1, 1));
    // The extreme values go into the first, last and a middle field, and in both directions, so
    // that an overflow is caught wherever in the sum it arises.
    EXPECT_EQ(LvDateTimeNode::addCalendar(localMoment(2023, 1, 1), {INT64_MAX, 0, 0, 0, 0, 0}), std::nullopt);
    EXPECT_EQ(LvDateTimeNode::addCalendar(localMoment(2023, 1, 1), {0, 0, 0, 0, 0, INT64_MAX}), std::nullopt);
    EXPECT_EQ(LvDateTimeNode::addCalendar(localMoment(2023, 1, 1), {0, 0, INT64_MIN, 0, 0, 0}), std::nullopt);
}

TEST(DateText, FormatsTheMomentOrShowsTheError)
{
    // The expected text is formatted by Qt from the same moment, as the epoch's local date and
    // hour depend on the machine's time zone.
    const QDateTime epoch = QDateTime::fromMSecsSinceEpoch(0);
    const QString expected = epoch.toString(QStringLiteral("yyyy年MM月dd日 HH:mm:ss"));
    EXPECT_EQ(LvDateTimeNode::formatText(epoch, QStringLiteral("yyyy年MM月dd日"), QStringLiteral("HH:mm:ss")), expected);
    // A letter that is no format field and a missing moment both give the error text, in place of
    // a half-formatted date.
    EXPECT_EQ(LvDateTimeNode::formatText(epoch, QStringLiteral("yyyy jj"), std::nullopt), QStringLiteral("时间错误"));
    EXPECT_EQ(LvDateTimeNode::formatText(std::nullopt, QStringLiteral("yyyy"), std::nullopt), QStringLiteral("时间错误"));

    LvDateTimeNode::Options options = liveDate(epoch);
    options.dateType = DateType::Regular;
    options.dateFormat = QStringLiteral("yyyy年MM月dd日");
    LvDateTimeNode node(options);
    EXPECT_EQ(node.text(), expected);
    // The quote is left open, which makes the format invalid. The node shows the error but stays
    // usable: the next valid format brings the date back, still followed by a space and the
    // unchanged time format.
    node.setDateFormat(QStringLiteral("'open"));
    EXPECT_EQ(node.text(), QStringLiteral("时间错误"));
    node.setDateFormat(QStringLiteral("yyyy"));
    EXPECT_EQ(node.text(), epoch.toString(QStringLiteral("yyyy HH:mm:ss")));
}

TEST(DateNode, LiveDateShowsTheClockPlusTheOffset)
{
    // The text comes from the stored moment, not from the machine's clock, until a tick replaces
    // it. January 31 plus one month carries to March 3, and the hour is kept.
    LvDateTimeNode node(liveDate(localMoment(2023, 1, 31, 8), {0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(node.text(), QStringLiteral("2023-03-03 08:00:00"));
    // A regular date shows its moment as it is, although the month's offset is still set in the
    // node.
    node.setDateType(DateType::Regular);
    EXPECT_EQ(node.text(), QStringLiteral("2023-01-31 08:00:00"));
}

TEST(DateNode, WithoutASizeTakesTheTwoLineSample)
{
    LvDateTimeNode::Options options = liveDate(localMoment(2023, 1, 1));
    // With no size given the node has to find one itself. Bold is set so that the style is seen to
    // take part, and the time format is dropped so that the node's own text is a date alone.
    options.text.node.canvas.size.reset();
    options.text.bold = true;
    options.timeFormat.reset();
    LvDateTimeNode node(options);
    const TextStyle sample{.fontSize = 20, .bold = true};
    ASSERT_TRUE(node.size());
    // getTextSize() is given only a font, so the default size follows the style and not the node's
    // current text.
    EXPECT_EQ(*node.size(), LabelUtils::getTextSize(sample.font()));
    node.init();
    EXPECT_DOUBLE_EQ(node.realSize().height(), 20);
}

TEST(DateNode, JsonKeysFollowTheTextKeysAndLiveDatesIgnoreTheirMoment)
{
    // Six different offsets and a moment with odd milliseconds, so that swapped fields or a moment
    // rounded to seconds would show.
    LvDateTimeNode node(liveDate(QDateTime::fromMSecsSinceEpoch(1700000000123), {1, 2, 3, 4, 5, 6}));
    const Json json = node.toJson();
    std::vector<std::string> tail;
    // Collects the keys after the last one shared with text nodes. Their order is part of what is
    // checked, so a new key must be added to the list at the place where toJson() writes it.
    for (auto it = std::next(json.find("transform_scale")); it != json.end(); ++it)
        tail.push_back(it.key());
    EXPECT_EQ(tail, (std::vector<std::string>{"date_format", "time_format", "date_type", "offset_time", "date_time"}));
    EXPECT_EQ(json["code"], "datetime");
    EXPECT_EQ(json["date_type"], "changes");
    EXPECT_EQ(jsontext::encode(json["offset_time"]), "[1,2,3,4,5,6]");
    EXPECT_EQ(json["date_time"], 1700000000123);

    // The reader picks the node class from "code"; the cast gives null, and the assertion stops
    // the test, if it picked another.
    const auto read = std::dynamic_pointer_cast<LvDateTimeNode>(LabelNodeReader::fromJson(json));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->time().toMSecsSinceEpoch(), 1700000000123);
    EXPECT_EQ(read->offsetTime(), (LvDateTimeNode::Offsets{1, 2, 3, 4, 5, 6}));

    // Only the moment and the text computed from it differ. A live date's moment moves on by
    // itself, so that must not count as a change.
    Json later = json;
    later["date_time"] = 1800000000000;
    later["text"] = "anything";
    EXPECT_TRUE(node.isEqualJson(&later));
    // Both sides become regular, so the type still agrees and the differing moment now makes them
    // unequal.
    node.setDateType(DateType::Regular);
    later["date_type"] = "regular";
    EXPECT_FALSE(node.isEqualJson(&later));

    // Only the code, size and offset are given. The rest falls back to a regular date, zero
    // offsets and the current time, which is compared with five seconds of slack.
    Json defaults = {{"code", "datetime"}, {"size", {{"width", 100.0}, {"height", 20.0}}}, {"offset", {{"x", 0.0}, {"y", 0.0}}}};
    const auto plain = std::dynamic_pointer_cast<LvDateTimeNode>(LabelNodeReader::fromJson(defaults));
    EXPECT_EQ(plain->dateType(), DateType::Regular);
    EXPECT_EQ(plain->offsetTime(), LvDateTimeNode::Offsets{});
    EXPECT_LE(std::abs(plain->time().secsTo(QDateTime::currentDateTime())), 5);
    // Not an array, a fraction, and a string among numbers: each is refused with an error instead
    // of being converted.
    for (const Json &bad : {Json("1,2"), Json({1, 2.5}), Json({1, "2"})}) {
        Json broken = defaults;
        broken["offset_time"] = bad;
        EXPECT_THROW(LabelNodeReader::fromJson(broken), LabelJsonError) << bad.dump();
    }
}

TEST(DateNode, TicksRebuildOnlyTheLiveNodeAndRecordNoUndoStep)
{
    // The controller gets this source, so fire() stands for the passing of time.
    auto ticks = std::make_shared<TickSource>();
    const auto controller = makeController(nullptr, ticks);
    LabelCanvasHost host(*controller);
    // Both dates start in 2020, far from the present, so it is plain afterwards which of them was
    // moved to the current time.
    const auto live = std::make_shared<LvDateTimeNode>(liveDate(localMoment(2020, 1, 1)));
    LvDateTimeNode::Options fixedOptions = liveDate(localMoment(2020, 1, 1));
    fixedOptions.dateType = DateType::Regular;
    const auto fixed = std::make_shared<LvDateTimeNode>(fixedOptions);
    // The snapshot is taken by hand below, after the first builds have sized the nodes.
    controller->addAll({live, fixed}, false);

    host.build(*live);
    host.build(*fixed);
    host.build(*live);
    EXPECT_TRUE(live->subscribed());
    // Records the starting state. Pending events are run before the snapshot is read, and the
    // snapshot must not be empty or the comparison at the end would prove nothing.
    controller->addChangeStack(true);
    QCoreApplication::processEvents();
    const QString snapshot = controller->snapshotState();
    ASSERT_FALSE(snapshot.isEmpty());
    // Counted from here: the recording built the nodes under the controller, which gave each date
    // its own rebuild.
    int liveBuilds = 0;
    int fixedBuilds = 0;
    // The live node is really built again on each request, as on a canvas, while the fixed one
    // only counts requests.
    live->setRebuildCallback([&] {
        ++liveBuilds;
        host.build(*live);
    });
    fixed->setRebuildCallback([&] { ++fixedBuilds; });
    QSignalSpy liveChanged(live.get(), &InfiniteCanvasNode::changed);
    QSignalSpy controllerChanged(controller.get(), &InfiniteCanvasController::changed);

    // Events are run after every tick, so each rebuild is counted for its own tick: three ticks,
    // three builds.
    for (int i = 0; i < 3; ++i) {
        ticks->fire();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(liveBuilds, 3);
    EXPECT_EQ(fixedBuilds, 0);
    // A tick changes what is drawn, not what the user made, so neither the node nor the controller
    // reports a change.
    EXPECT_EQ(liveChanged.count(), 0);
    EXPECT_EQ(controllerChanged.count(), 0);
    EXPECT_LE(std::abs(live->time().secsTo(QDateTime::currentDateTime())), 5);
    EXPECT_EQ(fixed->time(), localMoment(2020, 1, 1));

    // Asks for an undo step after the live moment has moved from 2020 to now. The snapshot stays
    // the same, so ticking alone gives the user nothing to undo.
    controller->addChangeStack(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(controller->snapshotState(), snapshot);

    // Disposing ends the subscription, so one more tick leaves the count at 3.
    live->dispose();
    EXPECT_FALSE(live->subscribed());
    ticks->fire();
    QCoreApplication::processEvents();
    EXPECT_EQ(liveBuilds, 3);
}

TEST(DateNode, MonospacedFontIsWiderThanProportional)
{
    LvDateTimeNode::Options mono = liveDate(localMoment(2011, 11, 11));
    // Quoted, the letters are literal text and do not depend on the date. The letter i is narrow
    // in a proportional font but takes a full cell in a monospaced one, which makes the widths
    // differ clearly.
    mono.dateFormat = QStringLiteral("'iiii'");
    mono.timeFormat.reset();
    mono.text.lvFontFamily = monoFontRecord();
    LvDateTimeNode::Options sans = mono;
    sans.text.lvFontFamily = sansFontRecord();
    LvDateTimeNode monoNode(mono);
    LvDateTimeNode sansNode(sans);
    ASSERT_EQ(monoNode.text(), QStringLiteral("iiii"));
    // Both fonts are loaded before init(), so that the widths compared come from them and not from
    // a fallback.
    ASSERT_TRUE(monoNode.lvFontFamily()->loadFont());
    ASSERT_TRUE(sansNode.lvFontFamily()->loadFont());
    monoNode.init();
    sansNode.init();
    EXPECT_GT(*monoNode.minWidth(), *sansNode.minWidth() * 1.5);
}

TEST(SerialText, StartPlusIntervalTimesIndexPaddedToTheStartText)
{
    // The number is start + interval * index, padded with zeros to the length of the start text:
    // "0007" with 3 and 2 gives 7 + 6 = 13, shown as "0013". A longer result is not cut ("7" gives
    // "13"), and a minus sign takes up one of the places: 10 - 15 gives "-05".
    const struct
    {
        const char *start;
        qint64 interval;
        qint64 index;
        const char *prefix;
        const char *suffix;
        // The error text replaces the number when the start is empty, not a whole number or beyond
        // 64 bits, or when the product or the sum overflows. A prefix is still put before it.
        const char *expected;
    } rows[] = {
        {"0007", 3, 2, nullptr, nullptr, "0013"},
        {"7", 3, 2, nullptr, nullptr, "13"},
        {"0099", 1, 5, nullptr, nullptr, "0104"},
        {"0999", 1, 5, nullptr, nullptr, "1004"},
        {"001", 1, 0, "A-", "-Z", "A-001-Z"},
        {"010", -3, 5, nullptr, nullptr, "-05"},
        {"9223372036854775807", 0, 0, nullptr, nullptr, "9223372036854775807"},
        {"9223372036854775807", 1, 1, "N", nullptr, "N序列号错误"},
        {"99999999999999999999", 1, 0, nullptr, nullptr, "序列号错误"},
        {"12a", 1, 0, nullptr, nullptr, "序列号错误"},
        {"", 1, 0, nullptr, nullptr, "序列号错误"},
        {"1", INT64_MAX, 2, nullptr, nullptr, "序列号错误"},
    };
    // A null pointer becomes an absent prefix or suffix, not an empty one.
    const auto text = [](const char *value) {
        return value ? std::optional(QString::fromUtf8(value)) : std::nullopt;
    };
    for (const auto &row : rows) {
        EXPECT_EQ(LvSerialNode::serialText(QString::fromUtf8(row.start), row.interval, row.index, text(row.prefix),
                                           text(row.suffix)),
                  QString::fromUtf8(row.expected))
            << row.start << " step " << row.interval << " index " << row.index;
    }
}

TEST(SerialNode, KeysIndexAndDefaultSize)
{
    // The text given here is not shown: a serial node computes its own from the serial settings.
    LvSerialNode::Options options{.text = textOptions(QStringLiteral("ignored")),
                                  .interval = 3,
                                  .prefix = QStringLiteral("No."),
                                  .serialIndex = 0,
                                  .serial = QStringLiteral("0007")};
    LvSerialNode node(options);
    EXPECT_EQ(node.text(), QStringLiteral("No.0007"));
    // Changing the index recomputes the text at once: 7 + 3 * 2 = 13.
    node.setSerialIndex(2);
    EXPECT_EQ(node.text(), QStringLiteral("No.0013"));
    // Without a size: the computed text on one line, 20 wider.
    ASSERT_TRUE(node.size());
    EXPECT_GT(node.size()->width(), 40);

    const Json json = node.toJson();
    EXPECT_EQ(json["code"], "serialNumber");
    // "serial" keeps the start text with its zeros, while "text" holds the computed result. The
    // zeros carry the padding width, so the start must be stored as text.
    EXPECT_EQ(json["serial"], "0007");
    EXPECT_EQ(json["text"], "No.0013");
    std::vector<std::string> tail;
    for (auto it = std::next(json.find("transform_scale")); it != json.end(); ++it)
        tail.push_back(it.key());
    EXPECT_EQ(tail, (std::vector<std::string>{"interval", "prefix", "suffix", "serial_index"}));

    const auto read = std::dynamic_pointer_cast<LvSerialNode>(LabelNodeReader::fromJson(json));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text(), QStringLiteral("No.0013"));
    EXPECT_TRUE(read->isEqualJson(&json));
    // With interval and index left out, the node steps by 1 from index 0 and shows the start
    // itself.
    Json defaults = {{"code", "serialNumber"}, {"size", {{"width", 100.0}, {"height", 20.0}}}, {"offset", {{"x", 0.0}, {"y", 0.0}}}, {"serial", "5"}};
    const auto plain = std::dynamic_pointer_cast<LvSerialNode>(LabelNodeReader::fromJson(defaults));
    EXPECT_EQ(plain->interval(), 1);
    EXPECT_EQ(plain->serialIndex(), 0);
    EXPECT_EQ(plain->text(), QStringLiteral("5"));
}

TEST(SerialNode, PastedCopyKeepsEverySetting)
{
    const auto controller = makeController();
    LvSerialNode::Options options{.text = textOptions(QString(), QSizeF(80, 20)),
                                  .interval = 2,
                                  .suffix = QStringLiteral("#"),
                                  .serialIndex = 1,
                                  .serial = QStringLiteral("01")};
    options.text.lvFontFamily = monoFontRecord();
    const auto node = std::make_shared<LvSerialNode>(options);
    controller->add(node);
    // The copy gets its own key but the same font record. Its text, 1 + 2 * 1 = 3 padded to "03"
    // with the suffix, shows that start, interval, index and suffix all came along.
    const auto copy = std::dynamic_pointer_cast<LvSerialNode>(node->copy(*controller, QStringLiteral("k2")));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->key(), QStringLiteral("k2"));
    EXPECT_EQ(copy->text(), QStringLiteral("03#"));
    EXPECT_EQ(copy->lvFontFamily(), node->lvFontFamily());
    // A copy is shifted by 10 both ways, so it does not cover the original.
    EXPECT_EQ(copy->offset(), node->offset() + QPointF(10, 10));
}
