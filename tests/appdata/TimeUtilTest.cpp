// Time texts, with an injected clock, and the UTC conversion under real time zones (child processes).
#include "AppDataFixture.h"

#include "TimeUtil.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTimeZone>

TEST_F(AppDataTest, TimeTextsFromAnInjectedClock)
{
    // A leap day in the last seconds before midnight. The 999 milliseconds show that the formats
    // cut off rather than round: the text below ends in 23:59:58, not 23:59:59.
    TimeUtil::setClock([] { return QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 999)); });
    EXPECT_EQ(TimeUtil::now_yyyyMMdd(), QStringLiteral("20240229"));
    EXPECT_EQ(TimeUtil::now_yyyy1MM1dd(), QStringLiteral("2024/02/29"));
    EXPECT_EQ(TimeUtil::now_weekDay(), QStringLiteral("[weekday_thursday]"));
    EXPECT_EQ(TimeUtil::now_timestamp(), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 999)).toMSecsSinceEpoch());
    EXPECT_EQ(TimeUtil::dateTimeFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"), TimeUtil::now()), QStringLiteral("2024-02-29 23:59:58"));
    EXPECT_EQ(TimeUtil::date_time_yyyy_MM_dd(TimeUtil::now()), QStringLiteral("2024-02-29"));
}

TEST_F(AppDataTest, TimeTextTable)
{
    // A zone in the text fixes the instant. With +0800, 10:00 is 02:00 UTC, so the expected value
    // is 28800000 ms below the Z row: 1619863200000 becomes 1619834400000. Unreadable texts give
    // an empty day and 0.
    const struct
    {
        const char *text;
        const char *day;
        qint64 utcMs; // -1: local time, compared with Qt's own reading
    } rows[] = {
        {"", "", 0},
        {"2021-05-01 10:00:00", "2021-05-01", -1},
        {"2021-05-01T10:00:00.250", "2021-05-01", -1},
        {"2021-05-01T10:00:00Z", "2021-05-01", 1619863200000},
        {"2021-05-01 10:00:00+0800", "2021-05-01", 1619834400000},
        {"2021-05-01T10:00:00+08:00", "2021-05-01", 1619834400000},
        {"yesterday", "", 0},
    };
    for (const auto &row : rows) {
        const QString text = QString::fromLatin1(row.text);
        EXPECT_EQ(TimeUtil::time_yyyy_MM_dd(text), QLatin1String(row.day)) << row.text;
        // For -1 rows the first 19 characters, with the space turned into T, are read by Qt as
        // local time. The fraction is cut off by that and added back as 250, so the rows hold in
        // whatever zone the test runs.
        const qint64 expected =
            row.utcMs >= 0 ? row.utcMs
                           : QDateTime::fromString(text.left(19).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODate)
                                     .toMSecsSinceEpoch()
                                 + (text.endsWith(u".250") ? 250 : 0);
        EXPECT_EQ(TimeUtil::timestamp(text), expected) << row.text;
    }
    EXPECT_EQ(TimeUtil::timestamp(QStringLiteral("2021-05-01")), QDateTime(QDate(2021, 5, 1), QTime(0, 0)).toMSecsSinceEpoch())
        << "a date alone is local midnight";
    EXPECT_EQ(TimeUtil::timestamp(QStringLiteral("2021-05-01 10:00:00")), QDateTime(QDate(2021, 5, 1), QTime(10, 0)).toMSecsSinceEpoch());
    const qint64 instant = QDateTime(QDate(2021, 5, 1), QTime(10, 0, 5)).toMSecsSinceEpoch();
    EXPECT_EQ(TimeUtil::time_yyyy_MM_dd_HH_mm_ss(instant), QStringLiteral("2021-05-01 10:00:05"));
}

TEST(TimeZoneTest, UtcTextBecomesLocalTimeInEachZone)
{
    // The zones differ in kind: New York has daylight saving (06:00 in May, 05:00 in January) and
    // Kolkata a half-hour offset. For localSummer, 10:00 in New York at UTC-4 is 14:00 UTC,
    // 1619863200000 + 14400000 = 1619877600000.
    const struct
    {
        const char *zone;
        const char *summer;   // "2021-05-01 10:00:00" UTC as local time
        const char *winter;   // "2021-01-15 10:00:00" UTC as local time
        qint64 localSummer;   // "2021-05-01 10:00:00" read as that zone's local time
    } rows[] = {
        {"Asia/Shanghai", "2021-05-01 18:00:00", "2021-01-15 18:00:00", 1619834400000},
        {"America/New_York", "2021-05-01 06:00:00", "2021-01-15 05:00:00", 1619877600000},
        {"Asia/Kolkata", "2021-05-01 15:30:00", "2021-01-15 15:30:00", 1619843400000},
    };
    for (const auto &row : rows) {
        // Stops here when the zone is unknown to the system, so that missing data is not mistaken
        // for a wrong conversion.
        ASSERT_TRUE(QTimeZone(QByteArray(row.zone)).isValid()) << "time zone data missing for " << row.zone;
        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TZ"), QString::fromLatin1(row.zone));
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(TIME_PROBE), {QStringLiteral("2021-05-01 10:00:00"), QStringLiteral("2021-01-15 10:00:00"), QString()});
        ASSERT_TRUE(probe.waitForFinished(20000)) << row.zone;
        const QStringList lines = QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'));
        // Three arguments give three lines, and the final newline adds an empty fourth element,
        // hence "at least".
        ASSERT_GE(lines.size(), 3) << row.zone;
        EXPECT_EQ(lines[0], QStringLiteral("%1|%2").arg(QLatin1String(row.summer)).arg(row.localSummer)) << row.zone;
        // Only the converted text is compared for winter; the timestamp after the bar is left
        // open.
        EXPECT_TRUE(lines[1].startsWith(QLatin1String(row.winter) + QLatin1Char('|'))) << row.zone << ": " << lines[1].toStdString();
        // The third argument is empty: it converts to an empty text and its timestamp is 0.
        EXPECT_EQ(lines[2], QStringLiteral("|0")) << row.zone;
    }
}
