#pragma once
// The editor's serial-number node: the engine's serial node read from a stored element by the
// editor's rules, copied for paste under a label of its own, and edited by the panels through
// CvGeneralSerial.

#include "CvGeneralSerial.h"
#include "node/LvSerialNode.h"

class CvSerialNode : public LvSerialNode, public CvGeneralSerial
{
    Q_OBJECT

public:
    explicit CvSerialNode(const Options &options);

    // "serial", "italic", "bold" and "serial_index" must be stored; "allow_resize" and "allow_move"
    // are true and "reverse" false when absent; a stored element without "font_size" gets 20. The
    // stored "text" is not read: the node computes its own. Throws LabelJsonError at the first
    // missing or wrongly typed value.
    static std::shared_ptr<CvSerialNode> fromJson(const Json &record);

    // Every setting but the reference key and the value; the label made unique among the serial
    // numbers.
    CanvasNodePtr copy(const LabelCanvasController &controller, const QString &key) const override;

    // Width only: the left-centre and right-centre handles.
    std::optional<NodeDesktopDragDecoration> buttonDecoration() const override;

    std::optional<QString> serialStart() const override { return serial(); }
    void setSerialStart(const QString &start) override { setSerial(start); }
    qint64 serialInterval() const override { return interval(); }
    void setSerialInterval(qint64 interval) override { setInterval(interval); }
    const std::optional<QString> &serialPrefix() const override { return prefix(); }
    void setSerialPrefix(std::optional<QString> prefix) override { setPrefix(std::move(prefix)); }
    const std::optional<QString> &serialSuffix() const override { return suffix(); }
    void setSerialSuffix(std::optional<QString> suffix) override { setSuffix(std::move(suffix)); }
};
