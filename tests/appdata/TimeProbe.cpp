// Prints TimeUtil's conversions in the time zone the process runs in (the caller sets TZ):
//   time_probe "2021-05-01 10:00:00" ...
// one line per text: the text as local time from UTC, "|", the text read as a local timestamp.
#include "TimeUtil.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList arguments = app.arguments().mid(1);
    for (const QString &text : arguments)
        out << TimeUtil::changeUtcStrToLocalStr(text) << '|' << TimeUtil::timestamp(text) << '\n';
    return 0;
}
