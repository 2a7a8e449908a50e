#pragma once
// The number entry of the whole application: a one-line text box with spin buttons, steps by keys
// and the wheel, a precision, bounds and a committed value. The rules live in
// FluentNumberBoxState; this widget shows its text and forwards the user's events to it.

#include "FluentNumberBoxState.h"

#include "design/BWBoxDecoration.h"
#include "design/BWInputFormatter.h"
#include "design/BWTextStyle.h"

#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class BWFocusNode;
class BWTextEditingController;
class BWTextField;
class NumberBoxCompactOverlay;
class QFocusEvent;
class QLineEdit;

enum class SpinButtonPlacementMode { inline_, compact, none };

struct NumberBoxFills
{
    QColor rest = QColor::fromRgba(0xFFF7F7F9);
    QColor hover = QColor::fromRgba(0xFFF7F7F9);
    QColor focused = QColor::fromRgba(0xFFF7F7F9);
    QColor disabled = QColor::fromRgba(0xFFEEEEEE);
};

struct FluentNumberBoxOptions
{
    FluentNumberBoxSettings settings;
    FluentNumberBoxCallbacks callbacks;
    // The host's focus node; without one the box makes its own.
    BWFocusNode *focusNode = nullptr;
    SpinButtonPlacementMode mode = SpinButtonPlacementMode::inline_;
    BWInputFormatters inputFormatters;
    BWTextStyle style;
    Qt::Alignment textAlign = Qt::AlignLeft | Qt::AlignVCenter;
    bool enabled = true;
    // The frame: its border and corners; the fill comes from `fills`.
    BWBoxDecoration decoration;
    // Drawn over the box; without one the box shows an accent line along its bottom while focused.
    std::optional<BWBoxDecoration> foregroundDecoration;
    QMargins insets{10, 5, 6, 5};
    // Replaces the chevrons in inline mode; the box takes ownership.
    QWidget *suffix = nullptr;
    NumberBoxFills fills;
};

class FluentNumberBox : public QWidget
{
    Q_OBJECT

public:
    explicit FluentNumberBox(FluentNumberBoxOptions options, QWidget *parent = nullptr);
    ~FluentNumberBox() override;

    // The nearest number box that holds `widget`, or null: how views inside the box reach it.
    static FluentNumberBox *of(QWidget *widget);

    FluentNumberBoxState &state() { return _state; }
    const FluentNumberBoxOptions &options() const { return _options; }
    // The host's focus node while it lives, else the box's own.
    BWFocusNode *focusNode() const;
    QLineEdit *lineEdit() const;
    // The floating spin panel while it shows, else null.
    QWidget *compactOverlay() const;

    // The host rebuilt the box: a new value, bounds, style or focus node.
    void setOptions(FluentNumberBoxOptions options);

    // An entry held as typed while a popup or another window of the program has the keyboard is
    // applied to the element it was typed for, as leaving its box would: for a command that reads
    // or changes the document (a save, a print, a close). The keyboard stays where it is.
    static void applyHeldEntry();

    QColor currentFill() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Foreground;

    void bindFocusNode(BWFocusNode *node);
    void focusChanged(bool focused);
    void applyStyle();
    void writeText(const QString &text);
    QWidget *buildSuffix();
    bool handleKey(QKeyEvent *event);
    bool isInsideBox(QWidget *widget) const;
    // The keyboard taken by a popup or another window of the program comes back: until then the
    // entry stays as typed. It leaves for good when it goes on to the part of the window the box is
    // in, when the box hides, when the pointer presses there, or when another program takes the
    // keyboard.
    void keyboardAway(QFocusEvent *event);
    void setKeyboardAway(bool away);
    void leaveForGood();
    // The keyboard given back without the user choosing the box: an entry held as typed comes back
    // as typed, and so does one applied as the keyboard left when the box still shows the value
    // typed ("1." applied as 1), with the caret at its end, so the next digit goes on with it. An
    // entry the box or the host rewrote to another value (a bound, the element's value for an
    // empty box) is selected whole, so the keys typed next replace the number rather than join
    // digits the user did not type.
    void keyboardBack(QFocusEvent *event);
    void updateCompactOverlay();

    FluentNumberBoxOptions _options;
    FluentNumberBoxState _state;
    std::unique_ptr<BWFocusNode> _ownFocusNode;
    // A host may hold its node as a member, which ends before the box's widget part does.
    QPointer<BWFocusNode> _hostFocusNode;
    BWTextEditingController *_controller;
    BWTextField *_field;
    QWidget *_suffix = nullptr;
    Foreground *_foreground;
    QPointer<NumberBoxCompactOverlay> _compact;
    bool _hovered = false;
    bool _watchingApplication = false;
    // A popup or another window has the keyboard the box had, and gives it back when it closes.
    bool _keyboardAway = false;
    // The text is the user's typing, not a number the rules or the host wrote.
    bool _textTyped = false;
    // The user's last typing was applied and rewritten, and they have not typed or clicked in the
    // text since.
    bool _entryApplied = false;
    // The keyboard is taken for a step.
    bool _focusForStep = false;
    // The user's typing as the keyboard left the box, when what it applied is the value typed, and
    // the text the box showed after it applied.
    struct TypingLeft
    {
        QString typed;
        QString shown;
    };
    std::optional<TypingLeft> _typingLeft;
};
