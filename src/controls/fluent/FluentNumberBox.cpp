#include "FluentNumberBox.h"

#include "NumberBoxCompactOverlay.h"
#include "NumberBoxSpinButton.h"

#include "design/BWFocusNode.h"
#include "design/BWPalette.h"
#include "design/BWTextEditingController.h"
#include "design/BWTextField.h"
#include "design/RetireWidget.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScopedValueRollback>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {
constexpr int compactSpace = 60;

// The box whose entry is held while a popup or another window of the program has the keyboard.
// Only the box that had the keyboard can hold one.
QPointer<FluentNumberBox> &heldEntryBox()
{
    static QPointer<FluentNumberBox> box;
    return box;
}
} // namespace

// Paints the foreground decoration over the text and the suffix without taking any pointer event.
class FluentNumberBox::Foreground : public QWidget
{
public:
    explicit Foreground(FluentNumberBox *box)
        : QWidget(box)
        , _box(box)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (_box->_options.foregroundDecoration) {
            BWBoxDecoration line = *_box->_options.foregroundDecoration;
            line.color = Qt::transparent;
            line.paint(painter, rect());
        } else if (_box->_state.focused()) {
            painter.fillRect(QRectF(0, height() - 2, width(), 2), BWPalette::color(BWPalette::primary));
        }
    }

private:
    FluentNumberBox *_box;
};

FluentNumberBox::FluentNumberBox(FluentNumberBoxOptions options, QWidget *parent)
    : QWidget(parent)
    , _options(std::move(options))
    , _state(_options.settings, _options.callbacks)
    , _ownFocusNode(std::make_unique<BWFocusNode>())
    , _controller(new BWTextEditingController(_state.text(), this))
{
    BWTextFieldOptions field;
    field.style = _options.style;
    field.inputFormatters = _options.inputFormatters;
    field.onChanged = [this](const QString &text) {
        _textTyped = true;
        _entryApplied = false;
        _typingLeft.reset();
        _state.edit(text);
    };
    field.onSubmitted = [this](const QString &) { _state.submit(); };
    _field = new BWTextField(_controller, _ownFocusNode.get(), field, this);
    lineEdit()->setAlignment(_options.textAlign);
    lineEdit()->installEventFilter(this);
    // A press on the box's own parts (its spin buttons) finds the box holding the focus and leaves
    // it there, rather than handing it to a view around the box, which would end the edit.
    setFocusProxy(lineEdit());

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(_options.insets);
    layout->setSpacing(0);
    layout->addWidget(_field, 1);
    _suffix = buildSuffix();
    if (_suffix)
        layout->addWidget(_suffix, 0, Qt::AlignVCenter);
    _foreground = new Foreground(this);

    _state.onTextReplaced = [this](const QString &text) { writeText(text); };
    _state.requestFocus = [this] {
        // A step takes the keyboard to rewrite the number itself: the caret stays as it is.
        const QScopedValueRollback stepping(_focusForStep, true);
        focusNode()->requestFocus();
    };
    _state.unfocus = [this] { lineEdit()->clearFocus(); };
    connect(_ownFocusNode.get(), &BWFocusNode::focusChanged, this, &FluentNumberBox::focusChanged);
    bindFocusNode(_options.focusNode);
    applyStyle();
    setEnabled(_options.enabled);
    setAttribute(Qt::WA_Hover);
}

FluentNumberBox::~FluentNumberBox()
{
    retireWidget(_compact);
    if (_watchingApplication)
        qApp->removeEventFilter(this);
}

BWFocusNode *FluentNumberBox::focusNode() const
{
    return _hostFocusNode ? _hostFocusNode.data() : _ownFocusNode.get();
}

FluentNumberBox *FluentNumberBox::of(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *box = qobject_cast<FluentNumberBox *>(w))
            return box;
    }
    return nullptr;
}

QLineEdit *FluentNumberBox::lineEdit() const
{
    return _field->lineEdit();
}

QWidget *FluentNumberBox::compactOverlay() const
{
    return _compact && _compact->isVisible() ? _compact.data() : nullptr;
}

QWidget *FluentNumberBox::buildSuffix()
{
    switch (_options.mode) {
    case SpinButtonPlacementMode::none:
        return nullptr;
    case SpinButtonPlacementMode::compact: {
        auto *space = new QWidget(this);
        space->setFixedWidth(compactSpace);
        return space;
    }
    case SpinButtonPlacementMode::inline_:
        break;
    }
    if (_options.suffix) {
        _options.suffix->setParent(this);
        return _options.suffix;
    }
    auto *buttons = new QWidget(this);
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto *up = new NumberBoxSpinButton(NumberBoxSpinButton::Direction::up, 12, QSize(24, 24), buttons);
    auto *down = new NumberBoxSpinButton(NumberBoxSpinButton::Direction::down, 12, QSize(24, 24), buttons);
    connect(up, &QAbstractButton::clicked, this, [this] { _state.incrementSmall(); });
    connect(down, &QAbstractButton::clicked, this, [this] { _state.decrementSmall(); });
    row->addWidget(up);
    row->addWidget(down);
    return buttons;
}

void FluentNumberBox::bindFocusNode(BWFocusNode *node)
{
    if (_hostFocusNode)
        disconnect(_hostFocusNode, nullptr, this, nullptr);
    _hostFocusNode = node;
    if (_hostFocusNode) {
        connect(_hostFocusNode, &BWFocusNode::focusRequested, this,
                [this] { lineEdit()->setFocus(Qt::OtherFocusReason); });
        _hostFocusNode->setHasFocus(_ownFocusNode->hasFocus());
    }
}

void FluentNumberBox::focusChanged(bool focused)
{
    if (_keyboardAway)
        return;
    if (focused && !_watchingApplication) {
        qApp->installEventFilter(this);
        _watchingApplication = true;
    } else if (!focused && _watchingApplication) {
        qApp->removeEventFilter(this);
        _watchingApplication = false;
    }
    const bool leavingTyping = !focused && _state.focused() && _textTyped;
    const QString typed = _state.text();
    const NumberValue entered = _state.enteredValue();
    _state.setFocused(focused);
    if (!focused)
        _typingLeft = leavingTyping && _state.holds(entered) ? std::optional(TypingLeft{typed, lineEdit()->text()})
                                                             : std::nullopt;
    // The host hears of the change once the box has committed.
    if (_hostFocusNode)
        _hostFocusNode->setHasFocus(focused);
    updateCompactOverlay();
    update();
    _foreground->update();
}

void FluentNumberBox::updateCompactOverlay()
{
    const bool wanted = _options.mode == SpinButtonPlacementMode::compact && _state.focused() && window() != this;
    if (!wanted) {
        // Focus leaves while the window hides its children, the panel among them.
        retireWidget(_compact);
        _compact = nullptr;
        return;
    }
    if (!_compact)
        _compact = new NumberBoxCompactOverlay([this] { _state.incrementSmall(); },
                                               [this] { _state.decrementSmall(); }, window());
    _compact->follow(this);
}

void FluentNumberBox::setOptions(FluentNumberBoxOptions options)
{
    // The parts that make up the widget stay; only what a rebuild may change is taken over.
    QWidget *suffix = options.suffix;
    if (suffix && suffix != _options.suffix)
        delete suffix;
    options.suffix = _options.suffix;
    options.mode = _options.mode;
    const bool newFocusNode = options.focusNode != _options.focusNode;
    _options = std::move(options);
    _state.setCallbacks(_options.callbacks);
    if (newFocusNode)
        bindFocusNode(_options.focusNode);
    // A new precision brings its own typing filter.
    _field->setInputFormatters(_options.inputFormatters);
    applyStyle();
    setEnabled(_options.enabled);
    _state.hostUpdate(_options.settings);
    update();
    _foreground->update();
}

void FluentNumberBox::applyStyle()
{
    QLineEdit *edit = lineEdit();
    edit->setFont(_options.style.font(edit->font()));
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, _options.style.color);
    palette.setColor(QPalette::Disabled, QPalette::Text, _options.style.color);
    palette.setColor(QPalette::Base, Qt::transparent);
    edit->setPalette(palette);
    edit->setAlignment(_options.textAlign);
    layout()->setContentsMargins(_options.insets);
}

void FluentNumberBox::writeText(const QString &text)
{
    // The user's typing rewritten: the entry was applied, and the number shown is no longer theirs.
    _entryApplied = _entryApplied || _textTyped;
    _textTyped = false;
    QLineEdit *edit = lineEdit();
    const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int end = edit->hasSelectedText() ? edit->selectionEnd() : edit->cursorPosition();
    _controller->setText(text);
    // A selection that still fits stays where it was; otherwise the caret goes to the end.
    if (end <= text.size()) {
        edit->setSelection(start, end - start);
        if (start == end)
            edit->setCursorPosition(end);
    } else {
        edit->setCursorPosition(int(text.size()));
    }
}

QColor FluentNumberBox::currentFill() const
{
    if (!isEnabled())
        return _options.fills.disabled;
    if (_state.focused())
        return _options.fills.focused;
    return _hovered ? _options.fills.hover : _options.fills.rest;
}

void FluentNumberBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    BWBoxDecoration frame = _options.decoration;
    frame.color = currentFill();
    frame.paint(painter, rect());
}

bool FluentNumberBox::handleKey(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageUp:
        _state.incrementLarge();
        return true;
    case Qt::Key_PageDown:
        _state.decrementLarge();
        return true;
    case Qt::Key_Up:
        _state.incrementSmall();
        return true;
    case Qt::Key_Down:
        _state.decrementSmall();
        return true;
    default:
        return false;
    }
}

void FluentNumberBox::wheelEvent(QWheelEvent *event)
{
    if (!_state.focused()) {
        event->ignore();
        return;
    }
    // Claimed, so that no scroll area around the box scrolls as well.
    event->accept();
    const QPoint delta = event->angleDelta().isNull() ? event->pixelDelta() : event->angleDelta();
    // The wheel turned away from the user steps up; any other direction steps down.
    if (delta.y() > 0)
        _state.incrementSmall();
    else
        _state.decrementSmall();
}

bool FluentNumberBox::isInsideBox(QWidget *widget) const
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (w == this || (_compact && w == _compact.data()))
            return true;
    }
    return false;
}

namespace {

// No window of the program has the keyboard: another program has it. The keyboard moving between
// two windows of the program passes through no such moment.
bool anotherProgramHasKeyboard()
{
    const QWindow *focused = QGuiApplication::focusWindow();
    const QWidgetList windows = QApplication::topLevelWidgets();
    return !focused || std::none_of(windows.begin(), windows.end(), [focused](const QWidget *window) {
        return window->windowHandle() == focused;
    });
}

// The part of its window a widget lies in: the window's child that holds it. A popup over the
// window (a dialog, a menu, a loading view) is a part of its own, and so is a window.
const QWidget *windowPart(const QWidget *widget)
{
    while (!widget->isWindow() && widget->parentWidget() && !widget->parentWidget()->isWindow())
        widget = widget->parentWidget();
    return widget;
}

} // namespace

void FluentNumberBox::keyboardAway(QFocusEvent *event)
{
    // A popup or another window of the program taking the keyboard is no leave of the user's: what
    // a key typed in the box opens (a preview, a dialog, the loading view of a save) gives it back
    // on closing, and the user goes on typing where they were. Another program taking it leaves no
    // window of this one active: the user may do anything there before coming back anywhere, so
    // the entry applies now, to the element it was typed for. Seen before the field reports the
    // loss.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        setKeyboardAway(_state.focused() && !anotherProgramHasKeyboard());
}

void FluentNumberBox::setKeyboardAway(bool away)
{
    _keyboardAway = away;
    if (away)
        heldEntryBox() = this;
    else if (heldEntryBox() == this)
        heldEntryBox() = nullptr;
}

void FluentNumberBox::leaveForGood()
{
    setKeyboardAway(false);
    focusChanged(_ownFocusNode->hasFocus());
}

void FluentNumberBox::applyHeldEntry()
{
    if (FluentNumberBox *box = heldEntryBox())
        box->leaveForGood();
}

void FluentNumberBox::keyboardBack(QFocusEvent *event)
{
    setKeyboardAway(false);
    const std::optional<TypingLeft> left = std::exchange(_typingLeft, std::nullopt);
    const Qt::FocusReason reason = event->reason();
    // A click places the caret itself, Tab selects the whole text already.
    if (_focusForStep || reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason
        || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
        return;
    // Still showing the number the typing applied: the typing comes back, the caret at its end.
    if (left && lineEdit()->text() == left->shown) {
        _controller->setText(left->typed);
        lineEdit()->setCursorPosition(int(left->typed.size()));
        _state.resumeEntry(left->typed);
        _textTyped = true;
        _entryApplied = false;
        return;
    }
    if (_entryApplied)
        lineEdit()->selectAll();
}

bool FluentNumberBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit()) {
        switch (event->type()) {
        case QEvent::FocusOut:
            keyboardAway(static_cast<QFocusEvent *>(event));
            break;
        case QEvent::FocusIn:
            keyboardBack(static_cast<QFocusEvent *>(event));
            break;
        case QEvent::Hide:
            if (_keyboardAway)
                leaveForGood();
            break;
        case QEvent::KeyPress:
            if (handleKey(static_cast<QKeyEvent *>(event)))
                return true;
            break;
        case QEvent::ShortcutOverride:
            // The step keys belong to the box, not to a shortcut of a view around it.
            if (static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
                const int key = static_cast<QKeyEvent *>(event)->key();
                if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown)
                    event->accept();
            }
            break;
        case QEvent::MouseButtonPress:
            _state.tapInText();
            // The user puts the caret where they want it.
            _entryApplied = false;
            _typingLeft.reset();
            break;
        case QEvent::Wheel:
            wheelEvent(static_cast<QWheelEvent *>(event));
            return event->isAccepted();
        default:
            break;
        }
        return QWidget::eventFilter(watched, event);
    }
    if (_keyboardAway) {
        // Presses in the popup or the other window are theirs. The keyboard going on inside the box's
        // own part of the window, or a press there (on the canvas, a tool bar, a tab), is the user
        // leaving the box: the entry applies before the press acts. So it does when another program
        // takes the keyboard from the popup or window.
        auto *widget = watched->isWidgetType() ? static_cast<QWidget *>(watched) : nullptr;
        const bool inPart = widget && windowPart(widget) == windowPart(this);
        if ((inPart && event->type() == QEvent::FocusIn)
            || (inPart && event->type() == QEvent::MouseButtonPress && !isInsideBox(widget))
            || (event->type() == QEvent::WindowDeactivate && anotherProgramHasKeyboard()))
            leaveForGood();
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() && _state.focused()
        && !isInsideBox(static_cast<QWidget *>(watched)))
        _state.pointerDownOutside();
    return QWidget::eventFilter(watched, event);
}

void FluentNumberBox::enterEvent(QEnterEvent *event)
{
    _hovered = true;
    update();
    QWidget::enterEvent(event);
}

void FluentNumberBox::leaveEvent(QEvent *event)
{
    _hovered = false;
    update();
    QWidget::leaveEvent(event);
}

void FluentNumberBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _foreground->setGeometry(rect());
    _foreground->raise();
    if (_compact)
        _compact->follow(this);
}

void FluentNumberBox::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (_compact)
        _compact->follow(this);
}
