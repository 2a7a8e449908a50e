#pragma once
// A number box with a list of whole numbers beside it: the user types a value with the number
// box's rules or opens the list with the arrow at the end of the box and picks one. The font-size
// field of the editor is built on it. The list is a menu on the window's flyout layer, opened from
// the flyout anchor that holds the box.

#include "DropdownNumberItems.h"

#include "design/BWFocusNode.h"
#include "fluent/FluentNumberBox.h"

#include <QWidget>

#include <optional>

class CustomFlyoutTargetBuilder;
class ImageHoverButton;

struct LabelDropdownNumberBoxOptions
{
    NumberKind kind = NumberKind::real;
    NumberValue value;
    std::function<void(NumberValue)> onChanged;
    std::function<void(const QString &)> onTextChanged;
    std::function<NumberValue(NumberValue)> onFocusLost;
    std::optional<double> width;
    double height = 32;
    int min = 3;
    int max = 300;
    BWTextStyle style{12, QFont::Normal, QColor::fromRgba(0xFF333333)};
    BWTextStyle disabledStyle{12, QFont::Normal, QColor::fromRgba(0xFFAAAAAA)};
    bool enabled = true;
    QMargins insets{6, 0, 0, 0};
    double borderRadius = 4;
    int precision = 1;
    DropdownNumberListLook menu;
    int listStart = 3;
    int listEnd = 72;
    QColor fillColor = QColor::fromRgba(0xFFF7F7F9);
    QColor disabledFillColor = QColor::fromRgba(0xFFEEEEEE);
    QColor borderColor = QColor::fromRgba(0xFFEEEEEE);
    QColor arrowHoverColor = QColor::fromRgba(0xFFE5E5E6);
};

class LabelDropdownNumberBox : public QWidget
{
    Q_OBJECT

public:
    explicit LabelDropdownNumberBox(LabelDropdownNumberBoxOptions options, QWidget *parent = nullptr);
    ~LabelDropdownNumberBox() override;

    FluentNumberBox *numberBox() const { return _box; }
    ImageHoverButton *arrow() const { return _arrow; }
    CustomFlyoutTargetBuilder *flyoutTarget() const { return _target; }
    NumberValue currentValue() const { return _current; }
    bool listOpen() const;
    // The list as it would open now.
    QList<DropdownNumberItem> listItems() const;

    // Opens the list below the control, left-aligned.
    void showFlyout();
    // The host rebuilt the control: its value replaces the current one whatever it was.
    void setOptions(LabelDropdownNumberBoxOptions options);

private:
    FluentNumberBoxOptions boxOptions() const;
    void choose(int number);
    void rebuild();

    LabelDropdownNumberBoxOptions _options;
    NumberValue _current;
    BWFocusNode _focusNode;
    FluentNumberBox *_box = nullptr;
    ImageHoverButton *_arrow = nullptr;
    CustomFlyoutTargetBuilder *_target = nullptr;
};
