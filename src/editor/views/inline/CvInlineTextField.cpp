#include "CvInlineTextField.h"

#include "state/LabelCanvasController.h"
#include "views/nodes/CvFocusNode.h"
#include "views/nodes/CvTextEditingController.h"
#include "views/nodes/CvTextNode.h"

#include "design/LongRunWrap.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>

namespace {

Qt::Alignment fieldAlignment(TextAlignment align)
{
    switch (align) {
    case TextAlignment::Right:
    case TextAlignment::End:
        return Qt::AlignRight;
    case TextAlignment::Center:
        return Qt::AlignHCenter;
    case TextAlignment::Justify:
        return Qt::AlignJustify;
    case TextAlignment::Left:
    case TextAlignment::Start:
        break;
    }
    return Qt::AlignLeft;
}

} // namespace

QWidget *CvInlineTextField::create(const std::shared_ptr<InfiniteCanvasNode> &node, QWidget *parent)
{
    auto text = std::dynamic_pointer_cast<CvTextNode>(node);
    if (!text || !text->textController())
        return nullptr;
    return new CvInlineTextField(text, parent);
}

CvInlineTextField::CvInlineTextField(const std::shared_ptr<CvTextNode> &node, QWidget *parent)
    : PlainTextPaste<QTextEdit>(parent)
    , _node(node.get())
    , _textController(node->textController())
    , _focusNode(node->textFocusNode())
    , _controller(node->controller())
{
    setAcceptRichText(false);
    setFrameStyle(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    LongRunWrap::keep(*this);
    setCursorWidth(2);
    setViewportMargins(0, 0, 0, 0);
    document()->setDocumentMargin(0);
    // The canvas under the field shows through where the text has no background of its own.
    setAttribute(Qt::WA_TranslucentBackground);
    viewport()->setAutoFillBackground(false);

    setPlainText(_textController->text());
    QTextCursor cursor(document());
    cursor.setPosition(_textController->selectionStart());
    cursor.setPosition(_textController->selectionEnd(), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    applyStyle();

    connect(this, &QTextEdit::textChanged, this, &CvInlineTextField::onTextChanged);
    connect(this, &QTextEdit::cursorPositionChanged, this, &CvInlineTextField::onCursorMoved);
    connect(_focusNode, &CvFocusNode::focusRequested, this, [this] { setFocus(Qt::OtherFocusReason); });
    if (_controller) {
        // The text panel, undo and redo write the node through the canvas's controller: on each of
        // its changes the field shows the node's text.
        connect(_controller, &InfiniteCanvasController::changed, this, &CvInlineTextField::takeNodeText);
        // The zoom changes the field's font; the canvas moves and sizes the field itself.
        connect(_controller, &InfiniteCanvasController::transformChanged, this, [this] {
            if (_controller && _controller->getScale() != _appliedScale)
                applyStyle();
        });
    }
}

void CvInlineTextField::applyStyle()
{
    if (!_node)
        return;
    const TextStyle style = _node->textStyle();
    _appliedScale = _controller ? _controller->getScale() : 1;

    // On screen a canvas unit is `scale` pixels.
    QFont font = style.fieldFont(_appliedScale);
    font.setUnderline(style.decoration == NodeTextDecoration::Underline);
    font.setOverline(style.decoration == NodeTextDecoration::Overline);
    font.setStrikeOut(style.decoration == NodeTextDecoration::Through);

    QPalette colours = palette();
    colours.setColor(QPalette::Text, style.color);
    colours.setColor(QPalette::Base, style.backgroundColor);
    colours.setColor(QPalette::Window, Qt::transparent);
    setPalette(colours);

    const QSignalBlocker blocker(this); // restyling is no edit
    document()->setDefaultFont(font);
    QTextCharFormat characters;
    characters.setFont(font);
    characters.setForeground(style.color);
    characters.setUnderlineColor(style.decorationColor);
    if (style.backgroundColor.alpha() != 0)
        characters.setBackground(style.backgroundColor);
    QTextBlockFormat block;
    block.setAlignment(fieldAlignment(_node->textAlign()));
    // Lines as far apart as the node draws them: the style's line height, not the font's spacing.
    block.setLineHeight(style.lineHeight() * _appliedScale, QTextBlockFormat::FixedHeight);
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(block);
    all.mergeCharFormat(characters);
    QTextCursor typing = textCursor();
    typing.mergeBlockFormat(block);
    setTextCursor(typing);
    setCurrentCharFormat(characters);
}

void CvInlineTextField::onTextChanged()
{
    if (_node)
        _node->setEditedText(toPlainText(), textCursor().position());
}

void CvInlineTextField::onCursorMoved()
{
    if (!_textController)
        return;
    const QTextCursor cursor = textCursor();
    _textController->setValue(toPlainText(), cursor.anchor(), cursor.position());
}

void CvInlineTextField::takeNodeText()
{
    if (!_node)
        return;
    const QString shown = toPlainText();
    const QString text = _node->text();
    if (text == shown)
        return;
    const QTextCursor was = textCursor();
    {
        const QSignalBlocker blocker(this); // the node's own text is no edit of the field's
        setPlainText(text);
    }
    applyStyle();
    QTextCursor cursor(document());
    cursor.setPosition(CvTextEditingController::followedPosition(shown, text, was.anchor()));
    cursor.setPosition(CvTextEditingController::followedPosition(shown, text, was.position()), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void CvInlineTextField::resizeEvent(QResizeEvent *event)
{
    PlainTextPaste::resizeEvent(event);
    // The field grows with the node's lines a moment after the text: a line added meanwhile
    // scrolled the text up, and the grown field shows it whole again.
    verticalScrollBar()->setValue(0);
}

void CvInlineTextField::focusInEvent(QFocusEvent *event)
{
    PlainTextPaste::focusInEvent(event);
    if (_focusNode)
        _focusNode->setHasFocus(true);
}

void CvInlineTextField::focusOutEvent(QFocusEvent *event)
{
    PlainTextPaste::focusOutEvent(event);
    // A popup (a context menu of the field) takes the keyboard only for a moment.
    if (_focusNode && event->reason() != Qt::PopupFocusReason)
        _focusNode->setHasFocus(false);
}
