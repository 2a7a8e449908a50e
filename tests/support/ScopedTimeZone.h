#pragma once
// A stretch of a test run in another time zone, as the C library and Qt's local time see it: TZ is
// set in the test process itself, never on the machine, and the zone before it comes back when the
// stretch ends. Only for stretches that run on the test's own thread: the environment belongs to
// the whole process.

#include <QByteArray>
#include <QTimeZone>
#include <QtGlobal>

#include <ctime>

class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char *zone)
        : m_previous(qgetenv("TZ"))
        , m_hadZone(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_hadZone)
            qputenv("TZ", m_previous);
        else
            qunsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone &) = delete;
    ScopedTimeZone &operator=(const ScopedTimeZone &) = delete;

    // False when the machine lacks the zone's data (tzdata, which scripts/deps.sh installs).
    static bool known(const char *zone) { return QTimeZone(QByteArray(zone)).isValid(); }

private:
    QByteArray m_previous;
    bool m_hadZone;
};
