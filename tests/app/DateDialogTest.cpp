// The calendar pop-up through its routine: one day, a range closed only by its second end, the
// preselection and the attached form.
#include "DialogServiceFixture.h"

#include "DateDialog.h"
#include "Dialogs.h"
#include "MainPage.h"
#include "WaitFor.h"

#include <QCalendarWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using DateDialogTest = DialogServiceTest;

// Finds the pop-up below the top overlay view and gives null when there is none. The tests call it
// anew for each use instead of holding a pointer across closing and reopening.
DateDialog *dateDialog()
{
    QWidget *top = BWOverlayService::instance()->topView();
    return top ? top->findChild<DateDialog *>() : nullptr;
}

} // namespace

// A date that cannot be read counts as no preselection and marks no day. The answer has the
// range's shape with both ends on the chosen day.
TEST_F(DateDialogTest, TheSingleFormClosesWithTheChosenDay)
{
    const struct
    {
        const char *selected;
        QList<QDate> marked;
    } rows[] = {
        {"2026-03-05", {QDate(2026, 3, 5)}},
        {"", {}},
        {"not a date", {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.selected);
        DateDialogOptions options;
        options.selectedTime = QString::fromLatin1(row.selected);
        QFuture<std::optional<DateDialogResult>> result = showDateDialog(options);
        ASSERT_NE(dateDialog(), nullptr);
        EXPECT_EQ(dateDialog()->size(), QSize(300, 300));
        EXPECT_EQ(dateDialog()->markedDays(), row.marked);
        QCalendarWidget *month = dateDialog()->firstMonth();
        // The month is read before the click, because the click closes the dialog. Without a
        // preselection the test cannot know the month in advance, and an 18th exists in every one.
        const QDate shown(month->yearShown(), month->monthShown(), 18);
        clickDay(month, 18);
        ASSERT_TRUE(waitFor([&] { return result.isFinished(); }));
        EXPECT_EQ(result.result(), (DateDialogResult{shown, shown}));
    }
}

// The preselected ends do not count as chosen: after one click the dialog still waits for a
// second. The later day is clicked first, 20 February and then 15 January, and the result must
// still come in calendar order.
TEST_F(DateDialogTest, TheRangeFormClosesOnlyWhenBothEndsAreChosen)
{
    DateDialogOptions options;
    options.single = false;
    options.startTime = u"2026-01-16"_s;
    options.endTime = u"2026-01-19"_s;
    QFuture<std::optional<DateDialogResult>> result = showDateDialog(options);
    ASSERT_NE(dateDialog(), nullptr);
    EXPECT_EQ(dateDialog()->size(), QSize(600, 300));
    EXPECT_EQ(dateDialog()->markedDays(),
              (QList<QDate>{QDate(2026, 1, 16), QDate(2026, 1, 17), QDate(2026, 1, 18), QDate(2026, 1, 19)}));
    EXPECT_EQ(dateDialog()->secondMonth()->monthShown(), 2);

    clickDay(dateDialog()->secondMonth(), 20);
    // Gives the event loop time to deliver a wrong early close before the check.
    QTest::qWait(50);
    EXPECT_FALSE(result.isFinished()) << "one end keeps it open";
    clickDay(dateDialog()->firstMonth(), 15);
    ASSERT_TRUE(waitFor([&] { return result.isFinished(); }));
    EXPECT_EQ(result.result(), (DateDialogResult{QDate(2026, 1, 15), QDate(2026, 2, 20)}));

    // Either end may be missing.
    options.startTime.clear();
    // With the start missing only the end day is marked, not a span up to it.
    options.endTime = u"2026-05-17"_s;
    result = showDateDialog(options);
    ASSERT_NE(dateDialog(), nullptr);
    EXPECT_EQ(dateDialog()->markedDays(), QList<QDate>{QDate(2026, 5, 17)});
    BWOverlayService::instance()->dismiss();
    ASSERT_TRUE(waitFor([&] { return result.isFinished(); }));
    EXPECT_EQ(result.result(), std::nullopt);
}

TEST_F(DateDialogTest, TheAttachedFormIgnoresTheSelectedDayAndRunsOnDismissOnce)
{
    int dismissed = 0;
    DateDialogOptions options;
    options.selectedTime = u"2026-03-05"_s;
    options.targetContext = window->mainPage()->moreButton();
    options.onDismiss = [&dismissed] { ++dismissed; };
    QFuture<std::optional<DateDialogResult>> result = showDateDialog(options);
    ASSERT_NE(dateDialog(), nullptr);
    EXPECT_TRUE(dateDialog()->markedDays().isEmpty());
    QWidget *host = BWOverlayService::instance()->topView()->parentWidget();
    // Clicks three pixels in from the lower left corner of the overlay's host, outside the pop-up,
    // which dismisses it.
    QTest::mouseClick(host, Qt::LeftButton, {}, QPoint(3, host->height() - 3));
    ASSERT_TRUE(waitFor([&] { return result.isFinished(); }));
    EXPECT_EQ(result.result(), std::nullopt);
    // The callback is awaited separately from the future, so the test does not depend on which of
    // the two comes first. The count then shows that it ran once.
    ASSERT_TRUE(waitFor([&] { return dismissed > 0; }));
    EXPECT_EQ(dismissed, 1);
}
