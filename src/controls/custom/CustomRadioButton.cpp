/*
 * Describes the look of a radio button as two functions of its state and hands them to
 * FluentRadioButton. The colours are captured by value, so the theme does not depend on the
 * references passed in.
 */
#include "CustomRadioButton.h"

#include <QLabel>

FluentRadioTheme customRadioTheme(const QColor &selectedColor, const QColor &unselectedColor)
{
    FluentRadioTheme theme;
    // The chosen circle has no fill: its centre stays empty inside the ring.
    theme.checkedDecoration = [selectedColor](RadioStates s) {
        // Pressing is tested first: a ring both pressed and hovered is 5 wide, not 3.4.
        const double width = s.pressing ? 5 : s.hovering ? 3.4 : 5;
        return std::optional(RadioDecoration{selectedColor, width, Qt::transparent});
    };
    // Hovering alone changes nothing here; only a press widens the ring and gives it the selected
    // colour.
    theme.uncheckedDecoration = [selectedColor, unselectedColor](RadioStates s) {
        if (s.pressing)
            return std::optional(RadioDecoration{selectedColor, 4.5, Qt::transparent});
        return std::optional(RadioDecoration{unselectedColor, 1, Qt::transparent});
    };
    return theme;
}

CustomRadioButton::CustomRadioButton(const CustomRadioButtonOptions &options, QWidget *parent)
    : FluentRadioButton(options.selected, options.onChanged, plainLabel(options.text, options.textStyle),
                        customRadioTheme(options.selectedColor, options.unselectedColor), options.spacing,
                        options.size, parent)
{
}
