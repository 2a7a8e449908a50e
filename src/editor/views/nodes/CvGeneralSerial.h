#pragma once
// The serial number an element shows, as the serial and barcode panels read and change it: the
// start text, the step per label, the prefix and the suffix. Setting a field changes only the
// field: the caller repaints and records the undo entry.

#include <QString>

#include <optional>

class CvGeneralSerial
{
public:
    virtual ~CvGeneralSerial() = default;

    // The start number as stored (its length is the printed width); none while the element has none.
    virtual std::optional<QString> serialStart() const = 0;
    virtual void setSerialStart(const QString &start) = 0;
    virtual qint64 serialInterval() const = 0;
    virtual void setSerialInterval(qint64 interval) = 0;
    virtual const std::optional<QString> &serialPrefix() const = 0;
    virtual void setSerialPrefix(std::optional<QString> prefix) = 0;
    virtual const std::optional<QString> &serialSuffix() const = 0;
    virtual void setSerialSuffix(std::optional<QString> suffix) = 0;
};
