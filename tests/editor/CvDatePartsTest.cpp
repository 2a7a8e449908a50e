// The date and time panel's arithmetic: the day limit of a month, one part of a moment replaced with
// the others kept, and one offset entry replaced.
#include "utils/CvDateParts.h"
#include "LocalMoment.h"

#include <gtest/gtest.h>

#include <climits>

using CvDateParts::Part;

// The rows turn on the century rule: 1900 divides by 100 but not by 400, so its February has 28
// days, while 2000 divides by 400 and gets 29. The last row stands one second before the new year
// to show that the time of day leaves the limit at 31.
TEST(CvDateParts, DaysOfMonthFollowTheGregorianLeapYears)
{
    const struct
    {
        QDateTime moment;
        int days;
    } rows[] = {
        {localMoment(2024, 2, 10), 29}, {localMoment(2025, 2, 10), 28}, {localMoment(1900, 2, 1), 28},
        {localMoment(2000, 2, 1), 29},  {localMoment(2025, 4, 30), 30}, {localMoment(2025, 12, 31, 23, 59, 59), 31},
    };
    for (const auto &row : rows)
        EXPECT_EQ(CvDateParts::daysOfMonth(row.moment), row.days) << row.moment.toString(Qt::ISODate).toStdString();
    // Without a moment there is no day limit either, but partOf answers a plain 0, which by itself
    // can't be told from a true zero hour, minute or second.
    EXPECT_EQ(CvDateParts::daysOfMonth(std::nullopt), std::nullopt);
    EXPECT_EQ(CvDateParts::partOf(std::nullopt, Part::Year), 0);
    EXPECT_EQ(CvDateParts::partOf(localMoment(2025, 4, 30, 13, 14, 15), Part::Second), 15);
}

// A value past the end of its part is counted on, not cut off: 31 February 2025 lies three days
// past the 28th and gives 3 March, while in 2024 it lies two days past the 29th and gives 2 March.
// Month 13 and second 60 carry upwards in the same way.
TEST(CvDateParts, OnePartReplacedTheOthersKept)
{
    const struct
    {
        QDateTime moment;
        Part part;
        int value;
        QDateTime expected;
    } rows[] = {
        {localMoment(2025, 1, 5, 8, 30), Part::Year, 2026, localMoment(2026, 1, 5, 8, 30)},
        {localMoment(2024, 6, 30), Part::Year, 2026, localMoment(2026, 6, 30)},
        // A day beyond the new year's or month's length carries into the next month.
        {localMoment(2024, 2, 29, 10), Part::Year, 2025, localMoment(2025, 3, 1, 10)},
        {localMoment(2025, 1, 31, 10), Part::Month, 2, localMoment(2025, 3, 3, 10)},
        {localMoment(2024, 1, 31, 10), Part::Month, 2, localMoment(2024, 3, 2, 10)},
        {localMoment(2025, 3, 31), Part::Month, 4, localMoment(2025, 5, 1)},
        {localMoment(2025, 3, 15), Part::Month, 13, localMoment(2026, 1, 15)},
        {localMoment(2025, 4, 1), Part::Day, 31, localMoment(2025, 5, 1)},
        {localMoment(2025, 2, 1, 6), Part::Day, 28, localMoment(2025, 2, 28, 6)},
        {localMoment(2025, 2, 1, 6, 7, 8), Part::Hour, 23, localMoment(2025, 2, 1, 23, 7, 8)},
        {localMoment(2025, 2, 1, 6, 7, 8), Part::Minute, 0, localMoment(2025, 2, 1, 6, 0, 8)},
        {localMoment(2025, 2, 1, 6, 7, 8), Part::Second, 59, localMoment(2025, 2, 1, 6, 7, 59)},
        {localMoment(2025, 12, 31, 23, 59), Part::Second, 60, localMoment(2026, 1, 1, 0, 0)},
        // Milliseconds are dropped: the boxes set whole seconds.
        {localMoment(2025, 2, 1, 6).addMSecs(500), Part::Minute, 1, localMoment(2025, 2, 1, 6, 1)},
        // Off the calendar: the moment stays.
        {localMoment(2025, 2, 1), Part::Year, INT_MAX, localMoment(2025, 2, 1)},
    };
    for (const auto &row : rows) {
        // The rows share one expectation, so this trace is what tells which of them failed.
        SCOPED_TRACE(row.moment.toString(Qt::ISODate).toStdString() + " part " + std::to_string(int(row.part)) + " = "
                     + std::to_string(row.value));
        EXPECT_EQ(CvDateParts::withPart(row.moment, row.part, row.value), row.expected);
    }
}

TEST(CvDateParts, OnlyAnEntryOfTheListIsReplaced)
{
    // Six entries make 0 to 5 the valid positions. Position 5 proves that the last one still
    // counts and that 0 is stored like any other value; 6 and -1 give the list back unchanged.
    const CvGeneralDateTime::Offsets offsets{1, 2, 3, 4, 5, 6};
    EXPECT_EQ(CvDateParts::withOffset(offsets, 3, 9), (CvGeneralDateTime::Offsets{1, 2, 3, 9, 5, 6}));
    EXPECT_EQ(CvDateParts::withOffset(offsets, 5, 0), (CvGeneralDateTime::Offsets{1, 2, 3, 4, 5, 0}));
    EXPECT_EQ(CvDateParts::withOffset(offsets, 6, 9), offsets);
    EXPECT_EQ(CvDateParts::withOffset(offsets, -1, 9), offsets);
}
