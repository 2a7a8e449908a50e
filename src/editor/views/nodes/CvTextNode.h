#pragma once
// The editor's text node: the engine's text node read from a stored element by the editor's rules,
// and copied for paste under a label of its own.

#include "node/LvTextNode.h"

class CvTextNode : public LvTextNode
{
    Q_OBJECT

public:
    explicit CvTextNode(const Options &options);

    // "text", "allow_resize", "allow_move", "italic", "bold" and "reverse" must be stored; a stored
    // element without "font_size" gets 20. Throws LabelJsonError at the first missing or wrongly
    // typed value.
    static std::shared_ptr<CvTextNode> formJson(const Json &record);

    // Every setting but the reference key and the value; the label made unique among the text nodes.
    CanvasNodePtr copy(const LabelCanvasController &controller, const QString &key) const override;

    // The family of the node's font record; without a record, or with one naming no family, the
    // font shipped with the editor (date and serial elements keep the toolkit's default instead).
    std::optional<QString> fontFamily() const override;
    // Width only: the left-centre and right-centre handles.
    std::optional<NodeDesktopDragDecoration> buttonDecoration() const override;
};
