// The editor's date and time node on a label: a live date shows the label's clock plus its offsets,
// carried the way calendar arithmetic carries, and the panels set its moment without a repaint.
#include "EditorLabelFixture.h"
#include "LocalMoment.h"
#include "views/nodes/CvDateTimeNode.h"

#include <QSignalSpy>

namespace {

using DateOffsetTest = EditorLabelFixture;

// Builds a date element from a record with a stored moment of 1 June 2020, which a regular date
// shows and a live one replaces with the clock. The empty "offset" object is the position, not the
// time offsets.
std::shared_ptr<CvDateTimeNode> storedDate(const char *dateType, Json offsets)
{
    return CvDateTimeNode::fromJson(Json{
        {"code", "datetime"},
        {"allow_resize", true},
        {"allow_move", true},
        {"italic", false},
        {"bold", false},
        {"reverse", false},
        {"offset", Json::object()},
        {"size", {{"width", 120.0}, {"height", 20.0}}},
        {"date_format", "yyyy-MM-dd"},
        {"time_format", "HH:mm:ss"},
        {"date_type", dateType},
        {"offset_time", std::move(offsets)},
        {"date_time", localMoment(2020, 6, 1).toMSecsSinceEpoch()},
    });
}

} // namespace

TEST_F(DateOffsetTest, LiveDateShowsTheInjectedClockPlusItsOffsetsOnEveryTick)
{
    // Offsets run year, month, day, hour, minute, second. One month after 31 January is 31
    // February, and the days beyond the month's end carry over: to 3 March in 2025, but to 2 March
    // in the leap year 2024.
    const struct
    {
        Json offsets;
        QDateTime clock;
        const char *shown;
    } rows[] = {
        // A short list: the missing units count 0.
        {Json{0, 1}, localMoment(2025, 1, 31, 10), "2025-03-03 10:00:00"},
        {Json{0, 1, 0, 0, 0, 0}, localMoment(2024, 1, 31, 10), "2024-03-02 10:00:00"},
        {Json{0, 0, 1}, localMoment(2024, 12, 31, 23, 59, 59), "2025-01-01 23:59:59"},
        {Json{0, 0, 0, 0, 0, 1}, localMoment(2024, 12, 31, 23, 59, 59), "2025-01-01 00:00:00"},
        {Json::array(), localMoment(2024, 2, 29, 12), "2024-02-29 12:00:00"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.offsets.dump());
        const auto live = storedDate("changes", row.offsets);
        // Given the same offsets and clock as the live date, to show that a regular one ignores
        // both.
        const auto fixed = storedDate("regular", row.offsets);
        controller->addAll({live, fixed}, false);
        controller->buildNodes();
        // Both clocks refer to this variable, so moving it on by a second is seen at the next
        // tick.
        QDateTime now = row.clock;
        live->setClock([&now] { return now; });
        fixed->setClock([&now] { return now; });

        ticks->fire();
        QCoreApplication::processEvents();
        EXPECT_EQ(live->timeText(), QString::fromUtf8(row.shown));
        EXPECT_EQ(fixed->timeText(), QStringLiteral("2020-06-01 00:00:00"));
        now = now.addSecs(1);
        ticks->fire();
        QCoreApplication::processEvents();
        // The node's moment is the bare clock time; the offsets are added only for the text.
        EXPECT_EQ(live->getDateTime(), now);
        // Takes this row's elements off the label before the clock variable they refer to goes out
        // of scope.
        controller->clear();
    }
}

TEST_F(DateOffsetTest, PanelsSetTheMomentWithoutRepaintOrUndoStep)
{
    const auto node = storedDate("regular", Json::array());
    controller->add(node);
    QSignalSpy changed(node.get(), &InfiniteCanvasNode::changed);
    const bool couldUndo = controller->canUndo();
    CvGeneralDateTime &general = *node;
    general.setDateTime(localMoment(2021, 3, 4, 5, 6, 7));
    EXPECT_EQ(general.getDateTime(), localMoment(2021, 3, 4, 5, 6, 7));
    EXPECT_EQ(general.timeText(), QStringLiteral("2021-03-04 05:06:07"));
    general.setTimeFormat(QStringLiteral("HH:mm"));
    general.setDateFormat(std::nullopt);
    EXPECT_EQ(general.timeText(), QStringLiteral("05:06"));
    general.setDateType(DateType::Changes);
    // No tick has fired, so the date still counts from the moment set above: 05:06 plus one hour.
    // The year's offset stays unseen because the date format is gone.
    general.setGeneralOffsetTime({1, 0, 0, 1, 0, 0});
    EXPECT_EQ(general.timeText(), QStringLiteral("06:06"));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(controller->canUndo(), couldUndo);
}
