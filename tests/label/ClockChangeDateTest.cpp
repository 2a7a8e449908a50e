// Live dates on the days the clocks change, in zones with and without summer time: the local clock
// time that the stored moment's parts plus the offsets name is what the node shows, what a time
// code carries and what the print page holds. A clock time the change skips moves on by the gap; one
// the change back shows twice is the first.
#include "BarcodeReadBack.h"
#include "CodeOnDots.h"
#include "LabelTestSupport.h"
#include "LocalMoment.h"
#include "ScopedTimeZone.h"
#include "TextTestSupport.h"
#include "node/LvDateTimeNode.h"

#include <gtest/gtest.h>

#include <array>

namespace {

constexpr double dotsPerInch = 203;
// Wide enough for the date and the time on one line.
const QSizeF textBox(330, 30);
const QSizeF labelMm(120, 15);

// One row of the table: the offsets stand in the same order as the start, from years down to
// seconds, and clock is the local time expected after adding them.
struct LiveCase
{
    const char *zone;
    const char *what;
    std::array<int, 6> start;
    std::array<int, 6> offsets;
    const char *clock;
    // The instant, which tells the first of a repeated hour from the second.
    const char *utc;
};

// Offsets are added to the clock reading, not to elapsed time. In New York, 00:30 plus two hours
// on 3 November names 02:30, although three hours pass, from 04:30 to 07:30 UTC. A day past the
// end of a month carries over: 31 January plus one month names 31 February, which in 2024, with 29
// days, is 2 March. Tokyo has no summer time, so its rows show that another zone's change dates
// have no effect.
const LiveCase liveCases[] = {
    {"America/New_York", "into the gap", {2024, 3, 9, 2, 30, 0}, {0, 0, 1, 0, 0, 0}, "2024-03-10 03:30:00",
     "2024-03-10T07:30:00Z"},
    {"America/New_York", "an hour into the gap", {2024, 3, 10, 1, 0, 0}, {0, 0, 0, 1, 0, 0}, "2024-03-10 03:00:00",
     "2024-03-10T07:00:00Z"},
    {"America/New_York", "out past the change", {2024, 3, 9, 2, 30, 0}, {0, 0, 2, 0, 0, 0}, "2024-03-11 02:30:00",
     "2024-03-11T06:30:00Z"},
    {"America/New_York", "into the repeated hour", {2024, 11, 2, 1, 30, 0}, {0, 0, 1, 0, 0, 0}, "2024-11-03 01:30:00",
     "2024-11-03T05:30:00Z"},
    {"America/New_York", "across the repeat by the clock", {2024, 11, 3, 0, 30, 0}, {0, 0, 0, 2, 0, 0},
     "2024-11-03 02:30:00", "2024-11-03T07:30:00Z"},
    {"America/New_York", "an ordinary day", {2024, 6, 14, 9, 15, 0}, {0, 0, 1, 0, 0, 0}, "2024-06-15 09:15:00",
     "2024-06-15T13:15:00Z"},
    {"Europe/Berlin", "into the gap", {2024, 3, 30, 2, 15, 0}, {0, 0, 1, 0, 0, 0}, "2024-03-31 03:15:00",
     "2024-03-31T01:15:00Z"},
    {"Europe/Berlin", "an hour into the gap", {2024, 3, 31, 1, 0, 0}, {0, 0, 0, 1, 0, 0}, "2024-03-31 03:00:00",
     "2024-03-31T01:00:00Z"},
    {"Europe/Berlin", "out past the change", {2024, 3, 30, 2, 15, 0}, {0, 0, 2, 0, 0, 0}, "2024-04-01 02:15:00",
     "2024-04-01T00:15:00Z"},
    {"Europe/Berlin", "into the repeated hour", {2024, 10, 26, 2, 30, 0}, {0, 0, 1, 0, 0, 0}, "2024-10-27 02:30:00",
     "2024-10-27T00:30:00Z"},
    {"Europe/Berlin", "across the repeat by the clock", {2024, 10, 27, 1, 30, 0}, {0, 0, 0, 2, 0, 0},
     "2024-10-27 03:30:00", "2024-10-27T02:30:00Z"},
    {"Europe/Berlin", "a month carried into March", {2024, 1, 31, 8, 0, 0}, {0, 1, 0, 0, 0, 0}, "2024-03-02 08:00:00",
     "2024-03-02T07:00:00Z"},
    {"Asia/Tokyo", "New York's spring change", {2024, 3, 9, 2, 30, 0}, {0, 0, 1, 0, 0, 0}, "2024-03-10 02:30:00",
     "2024-03-09T17:30:00Z"},
    {"Asia/Tokyo", "New York's autumn change", {2024, 11, 2, 1, 30, 0}, {0, 0, 1, 0, 0, 0}, "2024-11-03 01:30:00",
     "2024-11-02T16:30:00Z"},
};

// Each call builds its own controller holding just this node, so two pages can differ only through
// the nodes and not through earlier content.
QImage printed(const CanvasNodePtr &node, QSizeF sizeMm)
{
    auto controller = makeController(nullptr, nullptr, sizeMm);
    controller->addAll({node}, false);
    return controller->printPage(PrintRaster{dotsPerInch, dotsPerInch, true});
}

TextNode::Options textAt(const QString &text)
{
    TextNode::Options options = textOptions(text, textBox);
    // The live date and the plain text it is compared with share this position and box, which the
    // exact comparison of their pages depends on.
    options.node.canvas.offset = QPointF(6, 6);
    return options;
}

} // namespace

TEST(ClockChangeDate, ALiveDateIsTheClockTimeItsPartsNameOnTextCodeAndPage)
{
    for (const LiveCase &row : liveCases) {
        SCOPED_TRACE(std::string(row.zone) + ", " + row.what);
        // Has to come before the zone is set: without its data the expected times would mean
        // nothing, so the test stops here.
        ASSERT_TRUE(ScopedTimeZone::known(row.zone)) << "time zone data missing";
        // Must be in force before the start is built, since its parts are local time, and stays so
        // until the row has been printed and read.
        const ScopedTimeZone zone(row.zone);
        const auto &[year, month, day, hour, minute, second] = row.start;
        const QDateTime start = localMoment(year, month, day, hour, minute, second);
        const QString clock = QString::fromLatin1(row.clock);

        LvDateTimeNode::Offsets offsets{};
        std::copy(row.offsets.cbegin(), row.offsets.cend(), offsets.begin());
        // The node's own text is left empty, so what it shows has to come from the start and the
        // offsets.
        const auto date = std::make_shared<LvDateTimeNode>(LvDateTimeNode::Options{
            .text = textAt(QString()),
            .dateFormat = QStringLiteral("yyyy-MM-dd"),
            .timeFormat = QStringLiteral("HH:mm:ss"),
            .dateType = DateType::Changes,
            .offsetTime = offsets,
            .time = start});
        EXPECT_EQ(date->text(), clock);
        ASSERT_TRUE(date->moment());
        // The clock text cannot tell the two passes of a repeated hour apart. In New York 01:30 on
        // 3 November occurs at 05:30 and 06:30 UTC, and the first is expected.
        EXPECT_EQ(date->moment()->toUTC(), QDateTime::fromString(QString::fromLatin1(row.utc), Qt::ISODate));
        // Compares whole pages pixel for pixel with an ordinary text node that holds the expected
        // time.
        EXPECT_EQ(printed(date, labelMm), printed(std::make_shared<LvTextNode>(textAt(clock)), labelMm))
            << "the page holds the clock time's text";

        CodeOnDots code = codeOnDots(QStringLiteral("QR-CODE"), clock, dotsPerInch, 2);
        // Turns the code into a live one with the same start and offsets as the text node, so both
        // are held to one expected time.
        code.code.contentType = NodeContentType::Time;
        code.code.dateType = DateType::Changes;
        code.code.offsetTime = row.offsets;
        code.code.dateTime = start;
        const QImage page = printed(std::make_shared<BarcodeNode>(code.code), code.labelMm);
        // A page on which no code is found gives an empty result, which also fails the comparison.
        EXPECT_EQ(decodePrintedDots(page.convertToFormat(QImage::Format_RGB32)), clock);
    }
}
