#pragma once
// The inline editor of a text node: a borderless multi-line field the canvas places over the
// node's box, in the node's text style at the canvas's zoom. It starts with the node's editing
// text and selection, writes every change and its selection into the node, takes the node's text
// when it changes from elsewhere (the text panel), and reports its keyboard focus to the node
// (whose focus loss records the undo step).

#include "design/PlainTextPaste.h"

#include <QPointer>
#include <QTextEdit>

#include <memory>

class CvTextNode;
class CvTextEditingController;
class CvFocusNode;
class InfiniteCanvasNode;
class LabelCanvasController;

class CvInlineTextField : public PlainTextPaste<QTextEdit>
{
    Q_OBJECT

public:
    // The factory the canvas view is given: a field for a text node, nothing for other kinds.
    static QWidget *create(const std::shared_ptr<InfiniteCanvasNode> &node, QWidget *parent);

    CvInlineTextField(const std::shared_ptr<CvTextNode> &node, QWidget *parent);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // Font, colours, alignment and line height from the node's style at the current zoom.
    void applyStyle();
    void onTextChanged();
    void onCursorMoved();
    // The node's text written from elsewhere: shown, the selection kept where it can be.
    void takeNodeText();

    QPointer<CvTextNode> _node;
    QPointer<CvTextEditingController> _textController;
    QPointer<CvFocusNode> _focusNode;
    QPointer<LabelCanvasController> _controller;
    // The zoom the style was last applied at.
    double _appliedScale = 0;
};
