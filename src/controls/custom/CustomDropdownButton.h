#pragma once
// The themed drop-down of the editor's panels: a filled, outlined box with one line of text and a
// small arrow whose menu lists texts, marks the current one and reports the index chosen. The
// title follows the host: choosing reports the index, the title changes when the host sets it.

#include "design/BWTextStyle.h"
#include "fluent/FluentDropDownButton.h"

#include <QWidget>

#include <functional>
#include <optional>

struct CustomDropdownButtonOptions
{
    double height = 32;
    std::optional<double> width;
    FluentViewBuilder title;
    std::optional<QString> text;
    BWTextStyle textStyle;
    std::optional<BWTextStyle> disabledTextStyle;
    FluentViewBuilder icon;
    QMargins contentPadding;
    std::optional<QMargins> outerPadding;
    std::function<FluentButtonShape(FluentButtonState)> shape;
    std::function<QColor(FluentButtonState)> backgroundColor;
    std::optional<QStringList> texts;
    FluentMenuEntries items;
    FlyoutPlacementMode placement = FlyoutPlacementMode::bottomCenter;
    bool hoverSelect = false;
    std::optional<BoxConstraints> menuConstraints;
    std::optional<QMargins> menuPadding;
    std::optional<int> selectedIndex;
    std::function<void(int index)> onSelected;
    bool disabled = false;
};

class CustomDropdownButton : public QWidget
{
    Q_OBJECT

public:
    static constexpr QRgb defaultFill = 0xFFF7F7F9;
    static constexpr QRgb disabledFill = 0xFFEEEEEE;
    static constexpr QRgb borderColor = 0xFFEFEEEE;
    static constexpr QRgb menuFill = 0xFFEEF3FF;
    static constexpr int arrowSize = 12;

    explicit CustomDropdownButton(CustomDropdownButtonOptions options, QWidget *parent = nullptr);

    // The host's rebuild with new values (a new selected index, new texts).
    void setOptions(CustomDropdownButtonOptions options);

    FluentDropDownButton *button() const { return _button; }
    // The title text shown, or empty when the title is a caller's view.
    QString titleText() const;

    // The title when neither a title view nor a text is given: the text at the selected index (the
    // first without one), empty when that index is outside the list.
    static QString textAtSelection(const CustomDropdownButtonOptions &options);

private:
    FluentDropDownButtonOptions buttonOptions() const;

    CustomDropdownButtonOptions _options;
    FluentDropDownButton *_button;
};
