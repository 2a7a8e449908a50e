#include "LabelUtils.h"

#include <QFontMetricsF>
#include <QTimeZone>

#include <unicode/dtfmtsym.h>
#include <unicode/smpdtfmt.h>
#include <unicode/stringpiece.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>
#include <unordered_map>

namespace {

icu::UnicodeString toIcu(const QString &text)
{
    return icu::UnicodeString(reinterpret_cast<const char16_t *>(text.utf16()), static_cast<int32_t>(text.size()));
}

QString fromIcu(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

// ICU skips letters it has no field for; we refuse them, and unterminated quotes, so that a bad
// pattern shows as an error instead of as a date with parts silently missing.
bool isValidPattern(const QString &pattern)
{
    const QString fields = QString::fromUtf16(icu::DateFormatSymbols::getPatternUChars());
    bool quoted = false;
    for (const QChar c : pattern) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && c.isLetter() && c.unicode() < 128 && !fields.contains(c))
            return false;
    }
    return !quoted;
}

// The zone Qt's local time is in now. ICU takes the machine's zone once, at its first use, while
// Qt follows a change of it: a moment built from local clock parts is written in the zone it was
// built in. A name ICU does not know leaves the zone to ICU's own look at the machine.
std::unique_ptr<icu::TimeZone> localZone(const QByteArray &id)
{
    std::unique_ptr<icu::TimeZone> zone(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(icu::StringPiece(id.constData(), int32_t(id.size())))));
    if (*zone == icu::TimeZone::getUnknown())
        zone.reset(icu::TimeZone::detectHostTimeZone());
    return zone;
}

// A formatter for `pattern` in the default locale and the zone named; nothing when the pattern is
// not a valid one.
std::unique_ptr<icu::SimpleDateFormat> formatterFor(const QString &pattern, const QByteArray &zone)
{
    if (!isValidPattern(pattern))
        return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    auto formatter = std::make_unique<icu::SimpleDateFormat>(toIcu(pattern), status);
    if (U_FAILURE(status))
        return nullptr;
    formatter->adoptTimeZone(localZone(zone).release());
    return formatter;
}

// The formatter for `pattern` made once in this thread, in the local zone: making one (its
// symbols, its number formats, the zone) costs many times the formatting, and every build and
// every record of a date node formats its text. A formatter may not be shared between threads; the
// serial pages are made on a worker. Null for a pattern that is not a valid one.
const icu::SimpleDateFormat *sharedFormatterFor(const QString &pattern)
{
    struct Made
    {
        std::unique_ptr<icu::SimpleDateFormat> formatter;
        QByteArray zone;
    };
    // A handful of patterns are in use at a time; a table that grows past this many starts again.
    constexpr std::size_t kept = 64;
    thread_local std::unordered_map<QString, Made> made;
    const QByteArray zone = QTimeZone::systemTimeZoneId();
    if (const auto found = made.find(pattern); found != made.end()) {
        Made &entry = found->second;
        if (entry.formatter && entry.zone != zone) {
            entry.formatter->adoptTimeZone(localZone(zone).release());
            entry.zone = zone;
        }
        return entry.formatter.get();
    }
    if (made.size() >= kept)
        made.clear();
    return made.emplace(pattern, Made{formatterFor(pattern, zone), zone}).first->second.formatter.get();
}

} // namespace

QString LabelUtils::dateFormatCompose(const std::optional<QString> &datePattern,
                                      const std::optional<QString> &timePattern)
{
    const QString date = datePattern.value_or(QString());
    if (!timePattern)
        return date;
    if (!date.isEmpty())
        return date + u' ' + *timePattern;
    return *timePattern;
}

std::optional<QString> LabelUtils::dateTimeFormat(const QString &pattern, const QDateTime &dateTime)
{
    const icu::SimpleDateFormat *formatter = sharedFormatterFor(pattern);
    if (!formatter || !dateTime.isValid())
        return std::nullopt;
    icu::UnicodeString out;
    icu::FieldPosition position;
    UErrorCode status = U_ZERO_ERROR;
    formatter->format(static_cast<UDate>(dateTime.toMSecsSinceEpoch()), out, position, status);
    if (U_FAILURE(status))
        return std::nullopt;
    return fromIcu(out);
}

std::optional<QDateTime> LabelUtils::dateFormatParse(const QString &text, const QString &pattern)
{
    const std::unique_ptr<icu::SimpleDateFormat> formatter = formatterFor(pattern, QTimeZone::systemTimeZoneId());
    if (!formatter)
        return std::nullopt;
    formatter->setLenient(true);
    UErrorCode status = U_ZERO_ERROR;
    const UDate date = formatter->parse(toIcu(text), status);
    if (U_FAILURE(status))
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(date));
}

QSizeF LabelUtils::getTextSize(const QFont &style)
{
    return QFontMetricsF(style).size(0, QStringLiteral("yyyy年MM月dd日\nHH:mm:ss"));
}

QSizeF LabelUtils::sizeZoom(QSizeF size, QSizeF bounds, bool force)
{
    if (size.width() <= bounds.width() && size.height() <= bounds.height() && !force)
        return size;
    const double ratio = size.width() / size.height();
    const QSizeF byHeight(bounds.height() * ratio, bounds.height());
    const QSizeF byWidth(bounds.width(), bounds.width() / ratio);
    QSizeF candidate = bounds.width() > bounds.height() ? byHeight : byWidth;
    if (candidate.width() > bounds.width())
        candidate = byWidth;
    if (candidate.height() > bounds.height())
        candidate = byHeight;
    return candidate;
}
