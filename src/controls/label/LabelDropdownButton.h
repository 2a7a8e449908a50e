#pragma once
// The drop-down of the label editor's panels: the themed drop-down with the editor's fixed
// spacing, a padded menu whose mark follows the pointer, never disabled.

#include "custom/CustomDropdownButton.h"

struct LabelDropdownButtonOptions
{
    double height = 32;
    std::optional<double> width;
    std::optional<QString> text;
    BWTextStyle textStyle;
    FluentViewBuilder icon;
    std::optional<QMargins> outerPadding;
    std::function<FluentButtonShape(FluentButtonState)> shape;
    std::function<QColor(FluentButtonState)> backgroundColor;
    std::optional<QStringList> texts;
    FlyoutPlacementMode placement = FlyoutPlacementMode::bottomCenter;
    std::optional<BoxConstraints> menuConstraints;
    std::optional<int> selectedIndex;
    std::function<void(int index)> onSelected;
};

class LabelDropdownButton : public CustomDropdownButton
{
    Q_OBJECT

public:
    static constexpr QMargins contentPadding{10, 0, 6, 0};
    static constexpr QMargins menuPadding{8, 8, 8, 8};

    explicit LabelDropdownButton(const LabelDropdownButtonOptions &options, QWidget *parent = nullptr);

    void setOptions(const LabelDropdownButtonOptions &options);

    static CustomDropdownButtonOptions customOptions(const LabelDropdownButtonOptions &options);
};
