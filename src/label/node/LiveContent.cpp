#include "LiveContent.h"

namespace LiveContent {

QString serialNumber(const QString &start, qint64 interval, qint64 index, const std::optional<QString> &prefix,
                     const std::optional<QString> &suffix)
{
    bool ok = false;
    const qlonglong first = start.toLongLong(&ok);
    if (!ok)
        throw SerialError("serial start is not a whole number: " + start.toStdString());
    const QString number = QString::number(first + interval * index).rightJustified(start.size(), QLatin1Char('0'));
    return prefix.value_or(QString()) + number + suffix.value_or(QString());
}

QDateTime shifted(const QDateTime &moment, const std::array<int, 6> &offset)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    const QDate day = QDate(date.year() + offset[0], 1, 1)
                          .addMonths(date.month() - 1 + offset[1])
                          .addDays(date.day() - 1 + offset[2]);
    const qint64 seconds = qint64(time.hour() + offset[3]) * 3600 + qint64(time.minute() + offset[4]) * 60
                           + time.second() + offset[5];
    return QDateTime(day, QTime(0, 0)).addSecs(seconds);
}

} // namespace LiveContent
