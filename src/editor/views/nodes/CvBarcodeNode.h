#pragma once
// The editor's barcode and 2-D code element: the engine's barcode node read by the editor's rules
// (documents of format version 2 and older derive the content source from the content itself),
// copied for paste, held to its aspect ratio when resized, and edited as a date and time by the
// barcode panel when its content is a moment or a serial number.

#include "CvGeneralDateTime.h"
#include "CvGeneralSerial.h"
#include "node/BarcodeNode.h"

class CvBarcodeNode : public BarcodeNode, public CvGeneralDateTime, public CvGeneralSerial
{
    Q_OBJECT

public:
    explicit CvBarcodeNode(const Options &options);

    // Throws LabelJsonError on the first key that is missing or of the wrong kind.
    static std::shared_ptr<CvBarcodeNode> fromJson(const Json &record);

    // Every field but key, label and offset carried over, the reference key included.
    CanvasNodePtr copy(const LabelCanvasController &controller, const QString &key) const override;
    // 10 on the longer side, in the element's aspect ratio while it keeps one; else 10 x 10.
    QSizeF minBundleSize() const override;

    DateType dateType() const override { return BarcodeNode::dateType(); }
    void setDateType(DateType type) override { BarcodeNode::setDateType(type); }
    const std::optional<QString> &dateFormat() const override { return BarcodeNode::dateFormat(); }
    void setDateFormat(std::optional<QString> format) override { BarcodeNode::setDateFormat(std::move(format)); }
    const std::optional<QString> &timeFormat() const override { return BarcodeNode::timeFormat(); }
    void setTimeFormat(std::optional<QString> format) override { BarcodeNode::setTimeFormat(std::move(format)); }
    Offsets generalOffsetTime() const override;
    void setGeneralOffsetTime(const Offsets &offsets) override;
    std::optional<QDateTime> getDateTime() const override { return dateTime(); }
    QDateTime setDateTime(const QDateTime &moment) override;
    // "" without a moment or when the patterns cannot format it.
    QString timeText() const override { return dateTimeFormat().value_or(QString()); }

    std::optional<QString> serialStart() const override { return serial(); }
    void setSerialStart(const QString &start) override { BarcodeNode::setSerialStart(start); }
    qint64 serialInterval() const override { return interval(); }
    void setSerialInterval(qint64 interval) override { setInterval(interval); }
    const std::optional<QString> &serialPrefix() const override { return prefix(); }
    void setSerialPrefix(std::optional<QString> prefix) override { setPrefix(std::move(prefix)); }
    const std::optional<QString> &serialSuffix() const override { return suffix(); }
    void setSerialSuffix(std::optional<QString> suffix) override { setSuffix(std::move(suffix)); }
};
