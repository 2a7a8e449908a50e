#pragma once
// The editor's serial-number node: the engine's serial node read from a stored element by the
// editor's rules, and copied for paste under a label of its own.

#include "node/LvSerialNode.h"

class CvSerialNode : public LvSerialNode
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
};
