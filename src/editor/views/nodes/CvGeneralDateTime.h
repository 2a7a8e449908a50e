#pragma once
// The date and time settings the date and time node and the barcode share, through which the date
// and time panel and the barcode panel read and change the moment an element shows. Setting a value
// neither repaints nor records an undo step: the caller does both.

#include "LabelEnums.h"
#include "node/LvDateTimeNode.h"

#include <QDateTime>
#include <QString>

#include <optional>

class CvGeneralDateTime
{
public:
    // Years, months, days, hours, minutes, seconds added to the moment of a live date.
    using Offsets = LvDateTimeNode::Offsets;

    virtual ~CvGeneralDateTime() = default;

    virtual DateType dateType() const = 0;
    virtual void setDateType(DateType type) = 0;
    // None: no date part.
    virtual std::optional<QString> dateFormat() const = 0;
    virtual void setDateFormat(std::optional<QString> format) = 0;
    // None: no time part.
    virtual std::optional<QString> timeFormat() const = 0;
    virtual void setTimeFormat(std::optional<QString> format) = 0;
    virtual Offsets offsetTime() const = 0;
    virtual void setOffsetTime(const Offsets &offsets) = 0;

    // The stored moment; none while an element has none.
    virtual std::optional<QDateTime> getDateTime() const = 0;
    virtual void setDateTime(const QDateTime &moment) = 0;
    // The element's formatted moment, as the panels' clock field shows it.
    virtual QString timeText() const = 0;
};
