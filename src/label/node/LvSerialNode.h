#pragma once
// A text node that prints a serial number: the start number plus the serial index times the
// interval, zero-padded to the width of the start text, between a prefix and a suffix. A print run
// steps the index from label to label.

#include "LvTextNode.h"

class LvSerialNode : public LvTextNode
{
    Q_OBJECT

public:
    struct Options
    {
        // Its text is ignored: the node computes its own.
        TextNode::Options text = {};
        qint64 interval = 1;
        std::optional<QString> prefix = {};
        std::optional<QString> suffix = {};
        qint64 serialIndex = 0;
        // The start text, kept as the label node's serial: a decimal integer whose length is the
        // least number of digits shown.
        QString serial = {};
    };

    explicit LvSerialNode(const Options &options);

    // Throws LabelJsonError on a wrongly typed value.
    static std::shared_ptr<LvSerialNode> fromJson(const Json &record);

    // Nothing when the start text is not a decimal integer or the number leaves 64 bits.
    static std::optional<QString> serialNumber(const QString &start, qint64 interval, qint64 index);
    // Prefix + number + suffix; "序列号错误" in place of a number that cannot be computed.
    static QString serialText(const QString &start, qint64 interval, qint64 index,
                              const std::optional<QString> &prefix, const std::optional<QString> &suffix);

    QString text() const override;
    void setSerialIndex(int index) override { _serialIndex = index; }
    qint64 serialIndex() const { return _serialIndex; }
    qint64 interval() const { return _interval; }
    void setInterval(qint64 interval) { _interval = interval; }
    const std::optional<QString> &prefix() const { return _prefix; }
    void setPrefix(std::optional<QString> prefix) { _prefix = std::move(prefix); }
    const std::optional<QString> &suffix() const { return _suffix; }
    void setSuffix(std::optional<QString> suffix) { _suffix = std::move(suffix); }

    Json toJson() const override;
    CanvasNodePtr copy(const LabelCanvasController &controller, const QString &key) const override;

protected:
    // The node's current settings for a pasted copy: the given key, at defCopyOffset.
    Options serialCopyOptions(const LabelCanvasController &controller, const QString &key) const;

private:
    qint64 _interval;
    std::optional<QString> _prefix;
    std::optional<QString> _suffix;
    qint64 _serialIndex;
};
