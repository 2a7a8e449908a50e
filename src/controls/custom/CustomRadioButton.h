#pragma once
// The application's radio button: a text after the circle, a blue ring when chosen and a grey one
// otherwise, the ring widening while the pointer is over it or presses it.

#include "design/BWTextStyle.h"
#include "fluent/FluentRadioButton.h"

struct CustomRadioButtonOptions
{
    bool selected = false;
    std::function<void(bool)> onChanged;
    QString text;
    BWTextStyle textStyle{12, QFont::Normal, QColor::fromRgba(0xFF212124)};
    // The ring of the chosen button, and of an unchosen one while pressed.
    QColor selectedColor = QColor::fromRgba(0xFF3370FF);
    QColor unselectedColor = QColor::fromRgba(0xFF999999);
    double spacing = 6;
    double size = 16;
};

// The ring widths by state: chosen 5 (3.4 under the pointer), unchosen 1 (4.5 while pressed).
FluentRadioTheme customRadioTheme(const QColor &selectedColor, const QColor &unselectedColor);

class CustomRadioButton : public FluentRadioButton
{
    Q_OBJECT

public:
    explicit CustomRadioButton(const CustomRadioButtonOptions &options, QWidget *parent = nullptr);
};
