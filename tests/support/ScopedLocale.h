#pragma once
// A stretch of a test run in another locale, as the C library (printf, strtod) and Qt's default
// locale see it; the locales before it come back when it ends. Only for stretches that run on the
// test's own thread: the C library's locale belongs to the whole process.

#include <QLocale>
#include <QString>

#include <clocale>
#include <string>

class ScopedLocale
{
public:
    explicit ScopedLocale(const char *name)
        : m_previous(std::setlocale(LC_ALL, nullptr))
        , m_previousQt(QLocale())
        , m_active(std::setlocale(LC_ALL, name) != nullptr)
    {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
    }
    ~ScopedLocale()
    {
        std::setlocale(LC_ALL, m_previous.c_str());
        QLocale::setDefault(m_previousQt);
    }
    ScopedLocale(const ScopedLocale &) = delete;
    ScopedLocale &operator=(const ScopedLocale &) = delete;

    // False when the machine lacks the locale (scripts/deps.sh installs those the tests use).
    bool active() const { return m_active; }
    // The C library's decimal mark under it.
    static std::string decimalPoint() { return std::localeconv()->decimal_point; }

private:
    std::string m_previous;
    QLocale m_previousQt;
    bool m_active;
};
