/*
 * Wraps a text editor and decides when its text is reported, committed or replaced. Typing sets
 * `_typed` and calls the change callback. When setText later replaces that typing it raises
 * `_rewritten`, which the next FocusIn uses up in keyboardBack. Taking the focus stores the text
 * in `_textAtFocus` and starts watching presses across the application; losing it stops the watch
 * and commits if the text differs.
 */
#include "EditTextFiled.h"

#include "EditPanelFrame.h"
#include "config/CorvanaTheme.h"

#include "LabelLocalizationsDelegate.h"
#include "design/BWFocusNode.h"
#include "design/BWTextEditingController.h"
#include "design/BWTextField.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int oneLineHeight = 32;
// Both fills are 0xAARRGGBB, and the leading FF makes them opaque.
constexpr QRgb disabledFill = 0xFFEEEEEE;
constexpr QRgb fieldFill = 0xFFF7F7F9;

} // namespace

EditTextFiled::EditTextFiled(const QString &text, EditTextFiledOptions options, QWidget *parent)
    : QWidget(parent)
    , _options(std::move(options))
    , _text(new BWTextEditingController(text, this))
    , _focus(new BWFocusNode(this))
{
    BWTextFieldOptions field;
    // Any count above one line is only a starting point: the block below casts the editor to
    // QPlainTextEdit and lifts its height limits, so 2 does not cap what the box shows.
    field.maxLines = _options.singleLine ? 1 : 2;
    field.hint = vlTr(QStringLiteral("text_please_enter"));
    field.style = EditPanelFrame::contentStyle();
    field.inputFormatters = _options.filters;
    field.onChanged = [this](const QString &edited) {
        // The text is the user's again, so the next return of the keyboard must not select it
        // whole.
        _typed = true;
        _rewritten = false;
        if (_options.onChanged && isEnabled())
            _options.onChanged(edited);
    };
    field.onSubmitted = [this](const QString &submitted) {
        if (_options.singleLine && _options.onCommit && isEnabled())
            _options.onCommit(submitted);
    };
    _field = new BWTextField(_text, _focus, field, this);
    if (!_options.singleLine) {
        // As many lines as the box holds, wrapped at its width.
        auto *plain = static_cast<QPlainTextEdit *>(_field->editor());
        plain->setMinimumHeight(0);
        plain->setMaximumHeight(QWIDGETSIZE_MAX);
        plain->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(_field);
    setFixedHeight(_options.singleLine ? oneLineHeight : qRound(_options.height));
    // The keyboard focus goes to the inner editor, not to this widget, so its FocusIn and the
    // reason for it can only be seen through a filter.
    editor()->installEventFilter(this);
    connect(_focus, &BWFocusNode::focusChanged, this, &EditTextFiled::focusChanged);
    setFieldEnabled(_options.enabled);
}

EditTextFiled::~EditTextFiled()
{
    watchPresses(false);
}

void EditTextFiled::setText(const QString &text)
{
    // An equal text also returns early, which keeps the caret in place and leaves `_typed` as it
    // was.
    if (text == _text->text() || hasFieldFocus())
        return;
    // The user's typing replaced by the element's text (an emptied start value shown again).
    _rewritten = _rewritten || _typed;
    // A second setText before the focus returns finds this false; the `||` above is what keeps
    // `_rewritten` raised.
    _typed = false;
    _text->setText(text);
    if (QLineEdit *line = _field->lineEdit())
        line->setCursorPosition(int(text.size()));
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(_field->editor()))
        plain->moveCursor(QTextCursor::End);
}

void EditTextFiled::setFieldEnabled(bool enabled)
{
    _options.enabled = enabled;
    setEnabled(enabled);
    update();
}

QString EditTextFiled::text() const
{
    return _text->text();
}

QWidget *EditTextFiled::editor() const
{
    return _field->editor();
}

bool EditTextFiled::hasFieldFocus() const
{
    return _focus->hasFocus();
}

void EditTextFiled::watchPresses(bool watch)
{
    // Repeated calls with the same state do nothing, so the destructor can ask for false whether
    // or not the field is focused.
    if (watch == _watchingPresses)
        return;
    _watchingPresses = watch;
    if (watch)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool EditTextFiled::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == editor() && event->type() == QEvent::FocusIn) {
        keyboardBack(static_cast<QFocusEvent *>(event)->reason());
        return QWidget::eventFilter(watched, event);
    }
    // A press travels up from the widget under the pointer to its ancestors: one that reaches an
    // ancestor of the field may have started inside it, so only the others count as outside. A
    // press in another window (a menu of the field's own) leaves the edit alone.
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() && hasFieldFocus()) {
        // An application filter sees the press before the pressed widget does, so the focus is
        // dropped ahead of the press taking effect. The press is not consumed and still reaches
        // its target.
        auto *pressed = static_cast<QWidget *>(watched);
        if (pressed->window() == window() && pressed != this && !isAncestorOf(pressed) && !pressed->isAncestorOf(this))
            editor()->clearFocus();
    }
    return QWidget::eventFilter(watched, event);
}

// The exchange lowers the flag whatever the reason, so a replaced text is selected at most once.
// If 100 was put back over the user's typing and the window is activated again, typing 7 gives 7
// instead of 1007.
void EditTextFiled::keyboardBack(Qt::FocusReason reason)
{
    // A click places the caret itself, Tab selects the whole text already.
    if (!std::exchange(_rewritten, false) || reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason
        || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
        return;
    if (QLineEdit *line = _field->lineEdit())
        line->selectAll();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(editor()))
        plain->selectAll();
}

void EditTextFiled::focusChanged(bool focused)
{
    watchPresses(focused);
    if (focused) {
        // Leaving compares with this text, so typing a character and deleting it again reports two
        // changes but commits nothing.
        _textAtFocus = _text->text();
    } else if (_text->text() != _textAtFocus && _options.onCommit && isEnabled()) {
        _options.onCommit(_text->text());
    }
    update();
}

void EditTextFiled::paintEvent(QPaintEvent *)
{
    const CorvanaTheme &theme = CorvanaTheme::constant();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool focused = hasFieldFocus() && isEnabled();
    const CvInputBorder &border = focused ? theme.focusedInputBorder : theme.inputBorder;
    // A pen is centred on its path, so the box moves in by half the border: a width of 2 needs 1
    // on each side, or the outer half would be clipped.
    const QRectF box = QRectF(rect()).adjusted(border.width / 2, border.width / 2, -border.width / 2, -border.width / 2);
    QPainterPath path;
    path.addRoundedRect(box, border.radius, border.radius);
    painter.fillPath(path, QColor::fromRgba(isEnabled() ? fieldFill : disabledFill));
    if (isEnabled())
        painter.strokePath(path, QPen(border.color, border.width));
}
