/*
 * Keeps three copies of a text in step: the editor's, the controller's and `_kept`, the last
 * accepted value with its selection. A user's edit runs through handleEdit(), which filters it,
 * corrects the editor where needed and then tells the controller and the owner. A text set on the
 * controller comes in through takeControllerText() and passes no filter. `_writing` marks the
 * field's own writes to the editor, so that their signals are not taken for edits.
 */
#include "BWTextField.h"

#include "BWFocusNode.h"
#include "BWPalette.h"
#include "BWTextEditingController.h"
#include "LongRunWrap.h"
#include "PlainTextPaste.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>

#include <limits>

BWTextField::BWTextField(BWTextEditingController *controller, BWFocusNode *focusNode, BWTextFieldOptions options,
                         QWidget *parent)
    : QWidget(parent)
    , _controller(controller)
    , _focusNode(focusNode)
    , _options(std::move(options))
{
    setInputFormatters(_options.inputFormatters);

    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, _options.style.color);
    palette.setColor(QPalette::PlaceholderText, BWPalette::color(BWPalette::hintText));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget *edit = nullptr;
    if (_options.maxLines <= 1) {
        _line = new QLineEdit(this);
        // The line edit's own bound cuts a paste wherever it falls, a character in half included:
        // the field's filters hold the bound instead.
        _line->setMaxLength(std::numeric_limits<int>::max());
        _line->setFrame(false);
        _line->setTextMargins(0, 0, 0, 0);
        _line->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        _line->setPlaceholderText(_options.hint);
        // textEdited reports the user's edits but not setText(), so this path needs no `_writing`
        // check, unlike textChanged of the plain text edit below.
        connect(_line, &QLineEdit::textEdited, this, [this](const QString &text) {
            handleEdit(text, _line->cursorPosition());
        });
        connect(_line, &QLineEdit::cursorPositionChanged, this, &BWTextField::rememberSelection);
        connect(_line, &QLineEdit::selectionChanged, this, &BWTextField::rememberSelection);
        connect(_line, &QLineEdit::returnPressed, this, [this] {
            if (_options.onSubmitted)
                _options.onSubmitted(_kept.text);
        });
        edit = _line;
    } else {
        _plain = new PlainTextPaste<QPlainTextEdit>(this);
        _plain->setFrameShape(QFrame::NoFrame);
        _plain->document()->setDocumentMargin(0);
        _plain->setPlaceholderText(_options.hint);
        const int lineHeight = QFontMetrics(_options.style.font()).lineSpacing();
        // The height is fixed at maxLines lines plus 2 pixels: 3 lines with a spacing of 17 give
        // 53. The document margin of 0 set above keeps the text from needing more.
        _plain->setFixedHeight(lineHeight * _options.maxLines + 2);
        LongRunWrap::keep(*_plain);
        connect(_plain, &QPlainTextEdit::textChanged, this, [this] {
            if (!_writing)
                handleEdit(_plain->toPlainText(), _plain->textCursor().position());
        });
        connect(_plain, &QPlainTextEdit::cursorPositionChanged, this, &BWTextField::rememberSelection);
        connect(_plain, &QPlainTextEdit::selectionChanged, this, &BWTextField::rememberSelection);
        edit = _plain;
    }
    edit->setPalette(palette);
    edit->setFont(_options.style.font(edit->font()));
    edit->setContextMenuPolicy(Qt::DefaultContextMenu);
    edit->installEventFilter(this);
    layout->addWidget(edit);

    // The editor must exist by now, because taking the text writes to it. A hidden editor of
    // several lines only notes that the text is due.
    takeControllerText(_controller->text());
    connect(_controller, &BWTextEditingController::textChanged, this, &BWTextField::takeControllerText);
    connect(_focusNode, &BWFocusNode::focusRequested, edit, [edit] { edit->setFocus(Qt::OtherFocusReason); });
}

void BWTextField::setInputFormatters(const BWInputFormatters &formatters)
{
    _options.inputFormatters = formatters;
    _filters.clear();
    // The length limit goes in front of the caller's filters and is rebuilt from the options,
    // which is why replacing the filters keeps it. A field of several lines without maxLength gets
    // no limit.
    if (const std::optional<int> bound = _options.maxLines <= 1 ? _options.maxLength.value_or(oneLineMaxLength)
                                                                : _options.maxLength)
        _filters << std::make_shared<BWLengthLimitFormatter>(*bound);
    _filters << formatters;
}

QWidget *BWTextField::editor() const
{
    return _line ? static_cast<QWidget *>(_line) : static_cast<QWidget *>(_plain);
}

void BWTextField::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Qt marks child widgets visible before their parent receives its show event, so writeEditor()
    // now takes the branch that really writes.
    if (_unwritten)
        writeEditor(_kept);
    // This runs at each show, so a field that is hidden and shown again asks for the focus again.
    if (_options.autofocus)
        editor()->setFocus(Qt::OtherFocusReason);
}

bool BWTextField::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed and still reaches the editor. The node is checked because it may
    // be gone before the field.
    if (_focusNode && watched == editor()
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        _focusNode->setHasFocus(event->type() == QEvent::FocusIn);
    return QWidget::eventFilter(watched, event);
}

void BWTextField::handleEdit(const QString &newText, int caret)
{
    // `_kept` still holds the text and selection from before this edit, which the filters get as
    // the old value.
    const BWEditValue kept = applyInputFormatters(_filters, _kept, BWEditValue::collapsed(newText, caret));
    // The editor is touched only if the filters changed something. In a digits-only field holding
    // "12", typing "a" gives "12a"; the filter returns "12", which is written back, and as the
    // text equals the old one nobody is notified.
    if (kept.text != newText || kept.selectionEnd != caret)
        writeEditor(kept);
    const bool changed = kept.text != _kept.text;
    // This must come before the controller is told: its textChanged calls takeControllerText() at
    // once, which finds the same text and returns. With the old value still here it would move the
    // caret to the end.
    _kept = kept;
    if (!changed)
        return;
    _controller->setText(kept.text);
    if (_options.onChanged)
        _options.onChanged(kept.text);
}

void BWTextField::writeEditor(const BWEditValue &value)
{
    _writing = true;
    if (_line) {
        // Setting an equal text would needlessly drop the line edit's undo history, so only the
        // selection is set then.
        if (_line->text() != value.text)
            _line->setText(value.text);
        _line->setSelection(value.selectionStart, value.selectionEnd - value.selectionStart);
        if (value.selectionStart == value.selectionEnd)
            _line->setCursorPosition(value.selectionEnd);
    } else if (!_plain->isVisible()) {
        // Until it shows, the field passes through the widths its layouts give it, and a long text
        // was broken into lines again at each: it takes the text when it shows.
        _unwritten = true;
    } else {
        _unwritten = false;
        if (_plain->toPlainText() != value.text)
            LongRunWrap::setPlainText(*_plain, value.text);
        // The first position sets the anchor and the second moves only the caret, so the selection
        // runs from start to end.
        QTextCursor cursor = _plain->textCursor();
        cursor.setPosition(value.selectionStart);
        cursor.setPosition(value.selectionEnd, QTextCursor::KeepAnchor);
        _plain->setTextCursor(cursor);
    }
    _writing = false;
}

void BWTextField::rememberSelection()
{
    // Cursor moves that belong to an edit in progress are not the old selection of that edit.
    if (_writing)
        return;
    // While the editor's text differs from `_kept`, an edit has not been handled yet, and the
    // selection kept from before it must stay for the filters.
    if (_line && _line->text() == _kept.text) {
        const int start = _line->hasSelectedText() ? _line->selectionStart() : _line->cursorPosition();
        const int end = _line->hasSelectedText() ? _line->selectionEnd() : _line->cursorPosition();
        _kept.selectionStart = start;
        _kept.selectionEnd = end;
    } else if (_plain && _plain->toPlainText() == _kept.text) {
        const QTextCursor cursor = _plain->textCursor();
        _kept.selectionStart = cursor.selectionStart();
        _kept.selectionEnd = cursor.selectionEnd();
    }
}

void BWTextField::takeControllerText(const QString &text)
{
    // The editor is compared too, since it can differ from `_kept`, for example while a hidden
    // editor has not received its text.
    if (text == _kept.text && (_line ? _line->text() : _plain->toPlainText()) == text)
        return;
    // A text from the controller puts the caret at its end and does not call onChanged.
    _kept = BWEditValue::collapsed(text, int(text.size()));
    writeEditor(_kept);
}
