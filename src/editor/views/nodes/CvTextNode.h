#pragma once
// The editor's text node: the engine's text node read from a stored element by the editor's rules,
// copied for paste under a label of its own, and edited in place on the canvas after a double tap
// (the node keeps the editing state; the canvas view hosts the editor widget over it).

#include "CvFocusNode.h"
#include "CvTextEditingController.h"
#include "node/LvTextNode.h"

#include <memory>

class CvTextNode : public LvTextNode
{
    Q_OBJECT

public:
    explicit CvTextNode(const Options &options);
    ~CvTextNode() override;

    // "text", "allow_resize", "allow_move", "italic", "bold" and "reverse" must be stored; a stored
    // element without "font_size" gets 20. Throws LabelJsonError at the first missing or wrongly
    // typed value.
    static std::shared_ptr<CvTextNode> formJson(const Json &record);

    // Every setting but the reference key and the value; the label made unique among the text nodes.
    CanvasNodePtr copy(const LabelCanvasController &controller, const QString &key) const override;

    // The family of the node's font record; without a record, or with one naming no family, the
    // font shipped with the editor (date and serial elements keep the toolkit's default instead).
    std::optional<QString> fontFamily() const override;
    // Width only: the left-centre and right-centre handles; none while the text is edited in place.
    std::optional<NodeDesktopDragDecoration> buttonDecoration() const override;

    // ---- inline editing
    bool isEditing() const { return _isEditing; }
    // Set by the editor controller when a press outside the node ends the editing.
    void setEditing(bool editing);
    // Starts the editing with the whole text selected and asks for the keyboard.
    void startDoubleTapEdit();
    // Each change of the edited text: the node takes it and repaints; no undo step.
    void setEditedText(const QString &text, int cursorPosition);
    // Undo or redo put this node in place of `edited`: the editing goes on here without selecting
    // anything anew, the selection `edited` had kept where it can be in this node's text.
    void continueEditing(const CvTextNode &edited);
    // Null once the node is disposed.
    CvTextEditingController *textController() const { return _textController.get(); }
    CvFocusNode *textFocusNode() const { return _textFocusNode.get(); }
    // The editor's cursor is two screen pixels wide at every zoom: in canvas units.
    double cursorWidth() const;

    bool isEditingInPlace() const override { return _isEditing; }
    // The box, one cursor and one unit wider, so the cursor after the last letter stays visible.
    QRectF inPlaceEditorRect() const override;
    // The engine's text, except on the canvas while the editor widget shows it.
    void paint(QPainter &painter) const override;
    void dispose() override;

private:
    // A focus loss of the editor records one undo step, none when nothing changed.
    void textFocusNodeListener();

    bool _isEditing = false;
    std::unique_ptr<CvTextEditingController> _textController;
    std::unique_ptr<CvFocusNode> _textFocusNode;
};
