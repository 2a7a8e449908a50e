#pragma once
// Helpers shared by the node kinds and the editor: date and time patterns (ICU pattern letters such
// as "yyyy年MM月dd日" and "HH:mm:ss", formatted in the process's default locale), the sample size of
// date and time nodes, fitting a size into bounds, and enumeration values by stored name.

#include "StoredEnum.h"

#include <QDateTime>
#include <QFont>
#include <QSizeF>
#include <QString>

#include <optional>

class LabelUtils
{
public:
    // "d t"; just d when there is no time pattern, just t when the date pattern is empty or absent.
    static QString dateFormatCompose(const std::optional<QString> &datePattern,
                                     const std::optional<QString> &timePattern);
    // In the zone of Qt's local time at the call, so the text shows the local clock the moment was
    // built from. Nothing when the formatter rejects the pattern.
    static std::optional<QString> dateTimeFormat(const QString &pattern, const QDateTime &dateTime);
    // Read leniently (month 13 rolls over into the next year); nothing when the text cannot be read.
    static std::optional<QDateTime> dateFormatParse(const QString &text, const QString &pattern);
    // The laid-out size of the two-line sample "yyyy年MM月dd日\nHH:mm:ss" in `style`.
    static QSizeF getTextSize(const QFont &style);
    // The largest size with `size`'s aspect ratio inside `bounds`; a size that already fits stays as
    // it is unless `force` is set.
    static QSizeF sizeZoom(QSizeF size, QSizeF bounds, bool force = false);

    template <typename E>
    static std::optional<E> enumFromString(const std::optional<QString> &name)
    {
        return enumFromName<E>(name);
    }
};
