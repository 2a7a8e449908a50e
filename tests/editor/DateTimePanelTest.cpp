// The date and time panel in a real editor view: the fixed date and time boxes (the day's bound
// follows the month and leap years, the other parts of every element kept, a month change carries
// a day past the month's end into the next, the clock time typed also on the days the clocks
// change), the offsets of live dates, the clock field that follows the tick by itself, the Live
// update switch and the two formats with their "None" rule over every selected element.
#include "BarcodeReadBack.h"
#include "LocalMoment.h"
#include "ManualTickTimer.h"
#include "PanelViewFixture.h"
#include "ScopedTimeZone.h"

#include "components/LabelButton.h"
#include "panels/DateTimeView.h"
#include "panels/EditDropdownButton.h"
#include "panels/EditTextFiled.h"
#include "panels/EditTimeSeting.h"
#include "views/nodes/CvBarcodeNode.h"
#include "views/nodes/CvDateTimeNode.h"

#include "design/BWTextField.h"
#include "label/LabelDropdownButton.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QTest>

#include <array>

namespace {

// Builds an element with both formats set, so that its text reads like "2025-01-05 08:30:00". The
// key is the name by which selectOnly() picks it.
std::shared_ptr<CvDateTimeNode> date(const char *key, double x, QDateTime moment, DateType type = DateType::Regular,
                                     CvGeneralDateTime::Offsets offsets = {})
{
    return std::make_shared<CvDateTimeNode>(CvDateTimeNode::Options{
        .text = {.node = {.canvas = {.key = QString::fromLatin1(key), .offset = QPointF(x, 10)}}, .fontSize = 10.0},
        .dateFormat = QStringLiteral("yyyy-MM-dd"),
        .timeFormat = QStringLiteral("HH:mm:ss"),
        .dateType = type,
        .offsetTime = offsets,
        .time = std::move(moment)});
}

// Holds two fixed and two live elements whose moments and offsets differ, so a test can tell the
// part a box replaced from the parts each element should have kept.
class DateTimePanelTest : public PanelViewFixture
{
protected:
    // Shared with the timer handed to the editor, so the test can still fire ticks once the editor
    // owns that timer.
    std::shared_ptr<TickSource> ticks = std::make_shared<TickSource>();
    std::shared_ptr<CvDateTimeNode> first = date("first", 0, localMoment(2025, 1, 5, 8, 30));
    std::shared_ptr<CvDateTimeNode> second = date("second", 60, localMoment(2024, 6, 30, 12));
    std::shared_ptr<CvDateTimeNode> live = date("live", 120, localMoment(2025, 3, 1, 10), DateType::Changes,
                                                {0, 0, 1, 0, 0, 0});
    std::shared_ptr<CvDateTimeNode> otherLive = date("otherLive", 180, localMoment(2025, 3, 1, 10), DateType::Changes,
                                                     {1, 0, 0, 0, 0, 0});
    QDateTime now = localMoment(2025, 3, 1, 10);

    void SetUp() override
    {
        // In English, with a tick the test fires.
        editor = std::make_unique<CorvanaController>(
            CorvanaSettings{.locale = QLocale(QLocale::English, QLocale::UnitedStates), .size = QSizeF(100, 60)},
            std::make_unique<ManualTickTimer>(ticks));
        // The live elements read the fixture's time through this clock, so a test moves time on by
        // changing `now` and firing a tick.
        for (const auto &node : {live, otherLive})
            node->setClock([this] { return now; });
        // The order sets the stacking: with "first" and "second" selected, the later one is in
        // front and its values are what the panel shows.
        showView({first, second, live, otherLive});
    }

    EditNumberBoxBase *box(const char *name) const
    {
        auto *found = fieldOf<EditNumberBoxBase>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    template<class W>
    W *field(const char *name) const
    {
        auto *found = fieldOf<W>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Types `value` into the box, presses Enter and leaves it.
    void enter(const char *name, const QString &value)
    {
        type(box(name), value, true);
        // Leaving is a step of its own because Enter writes the value without an undo entry; the
        // entry is taken when the box is left.
        leave();
    }
    QString clockText() const { return field<EditTextFiled>("currentTime")->text(); }
    void tick()
    {
        ticks->fire();
        // The tick is delivered after the timer's callback, and the clock field follows it queued.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST_F(DateTimePanelTest, TheDayBoxEndsWithTheShownMonth)
{
    const struct
    {
        QDateTime moment;
        int lastDay;
    } rows[] = {
        {localMoment(2024, 2, 10, 9), 29},
        {localMoment(2025, 2, 10, 9), 28},
        {localMoment(2025, 4, 10, 9), 30},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.moment.toString(Qt::ISODate).toStdString());
        // The moment is set behind the panel's back, so the element is deselected and selected
        // again to have the boxes filled from it.
        first->setTime(row.moment);
        selectOnly({});
        selectOnly({"first"});
        enter("time_day", QStringLiteral("31"));
        // Every row starts on the 10th, so the expected moment is that many days short of the
        // month's end: for February 2024, 10 plus 19 gives the 29th.
        EXPECT_EQ(first->time(), row.moment.addDays(row.lastDay - 10)) << "31 is limited to the month's last day";
        EXPECT_EQ(box("time_day")->lineEdit()->text(), QString::number(row.lastDay));
    }
}

TEST_F(DateTimePanelTest, AFixedPartReplacesThatPartOfEveryElement)
{
    // The boxes show one element but write to each selected one, starting from that element's own
    // moment. Typing 2026 turns 2025-01-05 08:30 into 2026-01-05 08:30 and 2024-06-30 12:00 into
    // 2026-06-30 12:00.
    selectOnly({"first", "second"});
    ASSERT_EQ(shownPanel()->objectName(), QStringLiteral("DateTimeView"));
    EXPECT_EQ(shownPanel()->findChildren<QScrollArea *>().size(), 1) << "the section scrolls with the panel";
    EXPECT_EQ(box("time_year")->lineEdit()->text(), QStringLiteral("2024")) << "the front-most element";
    enter("time_year", QStringLiteral("2026"));
    EXPECT_EQ(first->time(), localMoment(2026, 1, 5, 8, 30));
    EXPECT_EQ(second->time(), localMoment(2026, 6, 30, 12));
    EXPECT_EQ(undoSteps(), 1) << "Enter writes live, leaving commits once";
}

TEST_F(DateTimePanelTest, AMonthWithoutTheDayCarriesItIntoTheNextMonth)
{
    first->setTime(localMoment(2025, 1, 31, 10));
    selectOnly({"first"});
    enter("time_month", QStringLiteral("2"));
    // February 2025 has 28 days, so the 31st lies three days past its end and becomes 3 March. The
    // boxes then show the resulting date, which is why the month reads 3 and not the 2 that was
    // typed.
    EXPECT_EQ(first->time(), localMoment(2025, 3, 3, 10)) << "as a month's offset carries";
    EXPECT_EQ(box("time_month")->lineEdit()->text(), QStringLiteral("3"));
    EXPECT_EQ(box("time_day")->lineEdit()->text(), QStringLiteral("3"));
}

TEST_F(DateTimePanelTest, AFixedBoxWritesNothingBeforeEnterOrLeaving)
{
    selectOnly({"first"});
    EditNumberBoxBase *hourBox = box("time_hour");
    QLineEdit *hour = hourBox->lineEdit();
    // Typed without Enter, so the 25 stays in the box as plain text. Neither it nor the step that
    // follows may reach the element.
    type(hourBox, QStringLiteral("25"));
    QTest::keyClick(hour, Qt::Key_Up);
    QCoreApplication::processEvents();
    EXPECT_EQ(first->time(), localMoment(2025, 1, 5, 8, 30)) << "typed and stepped, not written";
    QTest::keyClick(hour, Qt::Key_Return);
    EXPECT_EQ(first->time(), localMoment(2025, 1, 5, 23, 30)) << "25 limited to 23 by the box";
    EXPECT_FALSE(editor->canUndo()) << "Enter takes no undo entry";

    // Emptied and left: the element's hour comes back, nothing is written.
    type(hourBox, QString());
    // An empty box has no value to write, so leaving it brings back the hour from the element: 23,
    // the limited value, not the 25 that was typed.
    leave();
    EXPECT_EQ(hour->text(), QStringLiteral("23"));
    EXPECT_EQ(first->time(), localMoment(2025, 1, 5, 23, 30));
}

TEST_F(DateTimePanelTest, AnOffsetReplacesOneEntryOfEveryLiveElement)
{
    selectOnly({"live", "otherLive"});
    // For live elements the rows of the fixed date are hidden and the offset boxes take their
    // place.
    EXPECT_FALSE(field<QWidget>("time_year")->isVisibleTo(view.get()));
    enter("time_offset_hour", QStringLiteral("2"));
    // The hour is the fourth entry. Each element keeps the rest of its own list: one day for the
    // first, one year for the other.
    EXPECT_EQ(live->offsetTime(), (CvGeneralDateTime::Offsets{0, 0, 1, 2, 0, 0}));
    EXPECT_EQ(otherLive->offsetTime(), (CvGeneralDateTime::Offsets{1, 0, 0, 2, 0, 0}));
    EXPECT_EQ(undoSteps(), 1);
}

TEST_F(DateTimePanelTest, AStoredShortOffsetListTakesAnEntryPastItsEnd)
{
    // The stored list has only two entries, year and month, so the seconds box writes past its
    // end.
    const auto stored = CvDateTimeNode::fromJson(Json{{"code", "datetime"},
                                                      {"id", "stored"},
                                                      {"allow_resize", true},
                                                      {"allow_move", true},
                                                      {"italic", false},
                                                      {"bold", false},
                                                      {"reverse", false},
                                                      {"offset", {{"x", 240.0}, {"y", 10.0}}},
                                                      {"size", {{"width", 60.0}, {"height", 20.0}}},
                                                      {"date_format", "yyyy-MM-dd"},
                                                      {"date_type", "changes"},
                                                      {"offset_time", {0, 1}}});
    editor->add(stored);
    selectOnly({"stored"});
    EXPECT_EQ(box("time_offset_month")->lineEdit()->text(), QStringLiteral("1"));
    // An entry the list lacks is shown as 0, like one stored as 0.
    EXPECT_EQ(box("time_offset_second")->lineEdit()->text(), QStringLiteral("0"));
    enter("time_offset_second", QStringLiteral("7"));
    // The gap between the stored entries and the new one is filled with zeros.
    EXPECT_EQ(stored->offsetTime(), (CvGeneralDateTime::Offsets{0, 1, 0, 0, 0, 7}));
}

TEST_F(DateTimePanelTest, TheClockFieldFollowsEachTickAndATypedBoxKeepsItsText)
{
    selectOnly({"live"});
    // Without a first tick the element would still hold the moment it was made with; from here on
    // its text comes from the fixture's clock.
    tick();
    EXPECT_EQ(clockText(), QStringLiteral("2025-03-02 10:00:00")) << "tomorrow: one day of offset";
    QLineEdit *yearOffset = box("time_offset_year")->lineEdit();
    // The text is left unfinished on purpose of the ticks below: they may refresh the clock field
    // but must not rewrite this box or take the focus from it.
    type(box("time_offset_year"), QStringLiteral("7"));
    for (int second = 1; second <= 3; ++second) {
        now = now.addSecs(1);
        tick();
        EXPECT_EQ(clockText(), QStringLiteral("2025-03-02 10:00:0%1").arg(second));
        EXPECT_EQ(yearOffset->text(), QStringLiteral("7"));
        EXPECT_TRUE(yearOffset->hasFocus());
    }
    EXPECT_EQ(live->offsetTime(), (CvGeneralDateTime::Offsets{0, 0, 1, 0, 0, 0})) << "nothing written while typing";
    EXPECT_FALSE(editor->canUndo());

    // A fixed date stands still.
    leave();
    selectOnly({"first"});
    const QString fixed = clockText();
    EXPECT_EQ(fixed, QStringLiteral("2025-01-05 08:30:00"));
    // The clock moves on and a tick is fired, yet a fixed element shows only its own moment.
    now = now.addSecs(1);
    tick();
    EXPECT_EQ(clockText(), fixed);
}

TEST_F(DateTimePanelTest, LiveUpdateSwapsTheFixedRowsForTheOffsets)
{
    selectOnly({"first"});
    auto *liveUpdate = field<LabelButton>("liveUpdate");
    EXPECT_FALSE(liveUpdate->options().selected);
    // The click goes to the button's inner surface. Each click switches the date type and takes
    // one undo step, hence two at the end.
    QTest::mouseClick(liveUpdate->surface(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(first->dateType(), DateType::Changes);
    EXPECT_TRUE(liveUpdate->options().selected);
    EXPECT_TRUE(field<QWidget>("time_offset_day")->isVisible());
    EXPECT_FALSE(field<QWidget>("time_year")->isVisible());
    QTest::mouseClick(liveUpdate->surface(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(first->dateType(), DateType::Regular);
    EXPECT_TRUE(field<QWidget>("time_year")->isVisible());
    EXPECT_EQ(undoSteps(), 2);
}

TEST_F(DateTimePanelTest, NoneForOneFormatIsRefusedWhileAnySelectedElementLacksTheOther)
{
    // The time format "None" (entry 0), then the date format "None": refused, with the host's notice.
    selectOnly({"first"});
    auto *dateFormat = field<EditDropdownButton>("dateFormat");
    auto *timeFormat = field<EditDropdownButton>("timeFormat");
    // The first "None" is accepted because the element still has a date format. The second would
    // leave it with neither format, so it is refused and the host is told.
    choose(timeFormat->dropdown(), 0);
    EXPECT_EQ(first->timeFormat(), std::nullopt);
    EXPECT_EQ(timeFormat->value(), QStringLiteral("None"));
    choose(dateFormat->dropdown(), 0);
    EXPECT_EQ(first->dateFormat(), QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(host.calls().last().operation, QStringLiteral("timeFormatNoneTip"));

    // Front-most element with a time format, the other without one: still refused, for both.
    selectOnly({"first", "second"});
    // Counting the host's calls shows that the refusal gives one notice, not one for each selected
    // element. It also holds for the whole selection: the second element could spare its date but
    // keeps it.
    const qsizetype calls = host.calls().size();
    choose(dateFormat->dropdown(), 0);
    EXPECT_EQ(first->dateFormat(), QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(second->dateFormat(), QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(host.calls().size(), calls + 1);

    // Every element has a time format: the date part goes.
    selectOnly({"second"});
    editor->initNodesStack();
    choose(dateFormat->dropdown(), 0);
    EXPECT_EQ(second->dateFormat(), std::nullopt);
    // With the date format gone, only the time of 2024-06-30 12:00 is left to show.
    EXPECT_EQ(clockText(), QStringLiteral("12:00:00"));
}

TEST_F(DateTimePanelTest, ChoosingTheShownFormatAgainTakesAnEntryAndTheDateMenuIs350High)
{
    selectOnly({"first"});
    auto *dateFormat = field<EditDropdownButton>("dateFormat");
    // The position in the configured list is also the entry in the menu. Entry 0 is "None", so a
    // real format must come after it.
    const int iso = int(config.dateFormats().indexOf(QStringLiteral("yyyy-MM-dd")));
    ASSERT_GT(iso, 0);
    QSize menu;
    choose(dateFormat->dropdown(), iso, &menu);
    EXPECT_EQ(menu.height(), 350);
    // Relies on the list's order: "yyyy/MM/dd" has to stand three entries after "yyyy-MM-dd".
    choose(dateFormat->dropdown(), iso + 3);
    EXPECT_EQ(first->dateFormat(), QStringLiteral("yyyy/MM/dd"));
    EXPECT_EQ(clockText(), QStringLiteral("2025/01/05 08:30:00"));
    // One step for choosing the format already shown and one for the real change.
    EXPECT_EQ(undoSteps(), 2);
}

// The barcode panel holds the same section: a barcode that never had a moment starts from now.
TEST_F(DateTimePanelTest, ABarcodeWithoutAMomentTakesNowWithThePartReplaced)
{
    auto barcode = std::make_shared<CvBarcodeNode>(
        BarcodeNode::Options{.node = {.canvas = {.key = QStringLiteral("code"), .offset = QPointF(0, 40)}},
                             .contentType = NodeContentType::Time});
    editor->add(barcode);
    // The section is built here directly and raised above the view, so it can be typed into
    // without going through the barcode panel.
    auto *section = new EditTimeSeting(18, view->inheritedWidget());
    section->setGeometry(0, 120, 290, 600);
    section->show();
    section->raise();
    selectOnly({"code"});
    ASSERT_EQ(barcode->getDateTime(), std::nullopt);
    // With no moment to read, the year box shows 0 and not the current year.
    EXPECT_EQ(section->findChild<EditNumberBoxBase *>(QStringLiteral("time_year"))->lineEdit()->text(),
              QStringLiteral("0"));
    // Read before typing, because the parts that are not typed must come from the current time;
    // the month is compared with this one.
    const QDateTime before = QDateTime::currentDateTime();
    type(section->findChild<EditNumberBoxBase *>(QStringLiteral("time_year")), QStringLiteral("2030"), true);
    leave();
    ASSERT_TRUE(barcode->getDateTime());
    EXPECT_EQ(barcode->getDateTime()->date().year(), 2030);
    EXPECT_EQ(barcode->getDateTime()->date().month(), before.date().month());
    EXPECT_EQ(barcode->timeText().left(4), QStringLiteral("2030"));
}

namespace {

// One edit on a day near a clock change: the local start, the box and the text typed, then the
// clock time to be shown and its instant in UTC. Both results are needed, as in New York 01:15 on
// 3 November 2024 comes twice, and 05:15 UTC is the first of the two.
struct ClockBoxCase
{
    const char *zone;
    // Year, month, day, hour, minute and second as plain numbers. They become a moment only once
    // the row's zone is in force, since the same clock time is a different instant in each zone.
    std::array<int, 6> start;
    const char *box;
    const char *value;
    const char *clock;
    // The instant, which tells the first of a repeated hour from the second.
    const char *utc;
};

// On both change days of each zone with summer time, and the same days in one without.
const ClockBoxCase clockBoxCases[] = {
    {"America/New_York", {2024, 3, 10, 0, 0, 0}, "time_hour", "10", "2024-03-10 10:00:00", "2024-03-10T14:00:00Z"},
    {"America/New_York", {2024, 3, 9, 10, 0, 0}, "time_day", "10", "2024-03-10 10:00:00", "2024-03-10T14:00:00Z"},
    {"America/New_York", {2024, 3, 10, 12, 0, 0}, "time_minute", "15", "2024-03-10 12:15:00", "2024-03-10T16:15:00Z"},
    {"America/New_York", {2024, 3, 10, 12, 0, 0}, "time_second", "30", "2024-03-10 12:00:30", "2024-03-10T16:00:30Z"},
    {"America/New_York", {2023, 3, 10, 10, 0, 0}, "time_year", "2024", "2024-03-10 10:00:00", "2024-03-10T14:00:00Z"},
    {"America/New_York", {2024, 2, 10, 10, 0, 0}, "time_month", "3", "2024-03-10 10:00:00", "2024-03-10T14:00:00Z"},
    {"America/New_York", {2024, 3, 10, 0, 30, 0}, "time_hour", "2", "2024-03-10 03:30:00", "2024-03-10T07:30:00Z"},
    {"America/New_York", {2024, 11, 3, 0, 0, 0}, "time_hour", "9", "2024-11-03 09:00:00", "2024-11-03T14:00:00Z"},
    {"America/New_York", {2024, 11, 3, 0, 15, 0}, "time_hour", "1", "2024-11-03 01:15:00", "2024-11-03T05:15:00Z"},
    {"America/New_York", {2024, 11, 2, 10, 0, 0}, "time_day", "3", "2024-11-03 10:00:00", "2024-11-03T15:00:00Z"},
    {"Europe/Berlin", {2024, 3, 31, 0, 0, 0}, "time_hour", "8", "2024-03-31 08:00:00", "2024-03-31T06:00:00Z"},
    {"Europe/Berlin", {2024, 3, 31, 0, 45, 0}, "time_hour", "2", "2024-03-31 03:45:00", "2024-03-31T01:45:00Z"},
    {"Europe/Berlin", {2024, 3, 31, 12, 0, 0}, "time_second", "5", "2024-03-31 12:00:05", "2024-03-31T10:00:05Z"},
    {"Europe/Berlin", {2024, 10, 27, 0, 0, 0}, "time_hour", "7", "2024-10-27 07:00:00", "2024-10-27T06:00:00Z"},
    {"Europe/Berlin", {2024, 10, 27, 3, 0, 0}, "time_minute", "30", "2024-10-27 03:30:00", "2024-10-27T02:30:00Z"},
    {"Europe/Berlin", {2024, 10, 27, 1, 30, 0}, "time_hour", "2", "2024-10-27 02:30:00", "2024-10-27T00:30:00Z"},
    {"Europe/Berlin", {2024, 9, 27, 7, 0, 0}, "time_month", "10", "2024-10-27 07:00:00", "2024-10-27T06:00:00Z"},
    {"Europe/Berlin", {2023, 10, 27, 7, 0, 0}, "time_year", "2024", "2024-10-27 07:00:00", "2024-10-27T06:00:00Z"},
    {"Asia/Tokyo", {2024, 3, 10, 0, 0, 0}, "time_hour", "2", "2024-03-10 02:00:00", "2024-03-09T17:00:00Z"},
    {"Asia/Tokyo", {2024, 11, 2, 1, 30, 0}, "time_day", "3", "2024-11-03 01:30:00", "2024-11-02T16:30:00Z"},
};

} // namespace

// A box sets the clock time it names, also on the days the clocks change: the date element shows
// it, and a time code given the same box through the same section carries it on the print page.
TEST_F(DateTimePanelTest, OnTheClockChangeDaysABoxSetsTheClockTimeTyped)
{
    // A code with time content carries the element's moment as its text, so the printed page can
    // be read back and compared with the clock time.
    BarcodeNode::Options codeOptions{.node = {.canvas = {.key = QStringLiteral("code"),
                                                         .size = QSizeF(120, 120),
                                                         .offset = QPointF(150, 50)}},
                                     .code = NodeCode::Qrcode,
                                     .barcodeType = LvBarcodeType::defQrcodeTypes().front(),
                                     .contentType = NodeContentType::Time};
    auto code = std::make_shared<CvBarcodeNode>(codeOptions);
    editor->add(code);
    // The barcode panel's own copy of the section.
    auto *section = new EditTimeSeting(18, view->inheritedWidget());
    section->setGeometry(0, 120, 290, 600);
    section->show();
    section->raise();

    // A box sets a clock time and does not add elapsed hours: ten hours after midnight on 10 March
    // 2024 New York shows 11:00, but typing 10 must give 10:00. A time that is skipped moves on by
    // the missing hour, so 02:30 on that day becomes 03:30, which is 07:30 UTC.
    for (const ClockBoxCase &row : clockBoxCases) {
        SCOPED_TRACE(std::string(row.zone) + ": " + row.box + " " + row.value + " gives " + row.clock);
        // Without the zone's data the expected instants could not be reached, so the test stops
        // here instead of failing in every row.
        ASSERT_TRUE(ScopedTimeZone::known(row.zone)) << "time zone data missing";
        // Must be in place before the start moment is made and last to the end of the row, because
        // the panel, the texts and the printing all work in local time.
        const ScopedTimeZone zone(row.zone);
        const auto &[year, month, day, hour, minute, second] = row.start;
        const QDateTime start = localMoment(year, month, day, hour, minute, second);
        // The text ends in Z, so it is read as UTC whatever the local zone is.
        const QDateTime expected = QDateTime::fromString(QString::fromLatin1(row.utc), Qt::ISODate);
        const QString clock = QString::fromLatin1(row.clock);

        first->setTime(start);
        selectOnly({});
        selectOnly({"first"});
        enter(row.box, QString::fromLatin1(row.value));
        // Compared in UTC, which tells the two passes of a repeated hour apart where the clock
        // text cannot.
        EXPECT_EQ(first->time().toUTC(), expected);
        EXPECT_EQ(clockText(), clock) << "the panel's clock field";
        EXPECT_EQ(first->text(), clock);

        // The code gets the same start and the same typed value as the date element, this time
        // through its own copy of the section, so both ways must agree.
        code->setDateTime(start);
        selectOnly({});
        selectOnly({"code"});
        type(section->findChild<EditNumberBoxBase *>(QString::fromLatin1(row.box)), QString::fromLatin1(row.value),
             true);
        leave();
        ASSERT_TRUE(code->getDateTime());
        EXPECT_EQ(code->getDateTime()->toUTC(), expected);
        // Prints the page and decodes the code from its dots, which tests the text actually
        // encoded and not just the moment the element holds.
        const QImage page = editor->printPage(PrintRaster{203, 203, true});
        EXPECT_EQ(decodePrintedDots(page.convertToFormat(QImage::Format_RGB32)), clock);
    }
}
