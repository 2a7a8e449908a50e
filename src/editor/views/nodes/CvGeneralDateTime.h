#pragma once
// The date and time an element shows, as the date-time and barcode panels read and change it: the
// patterns, the regular or live type with its calendar offsets, the stored moment and the text it
// gives. Setting a field changes only the field: the caller repaints and records the undo entry.

#include "LabelEnums.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <optional>

class CvGeneralDateTime
{
public:
    // Years, months, days, hours, minutes, seconds.
    using Offsets = std::array<qint64, 6>;

    virtual ~CvGeneralDateTime() = default;

    virtual DateType dateType() const = 0;
    virtual void setDateType(DateType type) = 0;
    virtual const std::optional<QString> &dateFormat() const = 0;
    virtual void setDateFormat(std::optional<QString> format) = 0;
    virtual const std::optional<QString> &timeFormat() const = 0;
    virtual void setTimeFormat(std::optional<QString> format) = 0;
    virtual Offsets generalOffsetTime() const = 0;
    virtual void setGeneralOffsetTime(const Offsets &offsets) = 0;

    // The stored moment; none while the element has none.
    virtual std::optional<QDateTime> getDateTime() const = 0;
    // Stores the moment and gives it back.
    virtual QDateTime setDateTime(const QDateTime &moment) = 0;
    // The moment as the element formats it.
    virtual QString timeText() const = 0;
};
