/*
 * Reads date-time texts through one parser and formats the results or the current time, which
 * comes from a replaceable clock. Empty or unreadable text gives 0 or an empty string, depending
 * on the return type, so callers get no exception and no message.
 */
#include "TimeUtil.h"

#include "AppHost.h"

#include <QRegularExpression>

namespace {

TimeUtil::Clock &clockSlot()
{
    static TimeUtil::Clock clock;
    return clock;
}

} // namespace

void TimeUtil::setClock(Clock clock)
{
    clockSlot() = std::move(clock);
}

QDateTime TimeUtil::now()
{
    const Clock &clock = clockSlot();
    return clock ? clock() : QDateTime::currentDateTime();
}

qint64 TimeUtil::now_timestamp()
{
    return now().toMSecsSinceEpoch();
}

QDateTime TimeUtil::parse(const QString &text)
{
    // Trimmed first because the patterns below are anchored to the start and the end of the text.
    QString iso = text.trimmed();
    // "2021-05-01 10:00:00" is the form the service sends; Qt's ISO reader wants the "T".
    static const QRegularExpression dateThenBlank(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2}) +"));
    iso.replace(dateThenBlank, QStringLiteral("\\1T"));
    // A zone written "+0800" without a colon is accepted by the service's readers; Qt needs "+08:00".
    static const QRegularExpression compactZone(QStringLiteral("([+-]\\d{2})(\\d{2})$"));
    // "2021-05-01T10:00:00+0800" becomes "2021-05-01T10:00:00+08:00". Without a "T" there is no
    // time part, so a sign and four digits at the end are not taken for a zone.
    if (iso.contains(QLatin1Char('T')))
        iso.replace(compactZone, QStringLiteral("\\1:\\2"));
    QDateTime result = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!result.isValid())
        result = QDateTime::fromString(iso, Qt::ISODate);
    return result;
}

qint64 TimeUtil::timestamp(const QString &text)
{
    if (text.isEmpty())
        return 0;
    const QDateTime dateTime = parse(text);
    // 0 is also the timestamp of the epoch itself, so a caller cannot tell that instant from an
    // unreadable text.
    return dateTime.isValid() ? dateTime.toMSecsSinceEpoch() : 0;
}

QString TimeUtil::dateTimeFormat(const QString &pattern, const QDateTime &dateTime)
{
    return dateTime.toString(pattern);
}

QString TimeUtil::time_yyyy_MM_dd(const QString &text)
{
    if (text.isEmpty())
        return {};
    const QDateTime dateTime = parse(text);
    return dateTime.isValid() ? date_time_yyyy_MM_dd(dateTime) : QString();
}

QString TimeUtil::date_time_yyyy_MM_dd(const QDateTime &dateTime)
{
    return dateTime.toString(QStringLiteral("yyyy-MM-dd"));
}

QString TimeUtil::time_yyyy_MM_dd_HH_mm_ss(qint64 milliseconds)
{
    return QDateTime::fromMSecsSinceEpoch(milliseconds).toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString TimeUtil::now_yyyyMMdd()
{
    return now().toString(QStringLiteral("yyyyMMdd"));
}

QString TimeUtil::now_yyyy1MM1dd()
{
    return now().toString(QStringLiteral("yyyy/MM/dd"));
}

QString TimeUtil::now_weekDay()
{
    static const char *const keys[] = {"weekday_monday", "weekday_tuesday", "weekday_wednesday", "weekday_thursday",
                                       "weekday_friday", "weekday_saturday", "weekday_sunday"};
    const int day = now().date().dayOfWeek(); // 1 = Monday
    // Monday reads index 0 and Sunday index 6. The bound keeps the index inside the table when a
    // replaced clock returns an invalid date, whose day of week is 0.
    return AppHost::tr(QLatin1String(keys[qBound(1, day, 7) - 1]));
}

// Takes the text as UTC by appending "Z", so the text must not name a zone itself. In a zone at
// +08:00, "2021-05-01 10:00:00" gives "2021-05-01 18:00:00".
QString TimeUtil::changeUtcStrToLocalStr(const QString &text)
{
    if (text.isEmpty())
        return {};
    // The offset of the instant itself, so that a summer time read in winter (or the reverse) is
    // not an hour off.
    const QDateTime instant = parse(text + QStringLiteral("Z"));
    if (!instant.isValid())
        return {};
    return instant.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
