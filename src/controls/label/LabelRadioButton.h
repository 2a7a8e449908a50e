/*
 * Passes the caller's options on to the general radio button, adding two fixed colours and keeping
 * no state of its own.
 */
#pragma once
// The editor's radio button: the application's radio button in the editor's blue and grey.

#include "custom/CustomRadioButton.h"

struct LabelRadioButtonOptions
{
    bool selected = false;
    std::function<void(bool)> onChanged;
    QString text;
    BWTextStyle textStyle{12, QFont::Normal, QColor::fromRgba(0xFF212124)};
    double spacing = 6;
    double size = 16;
};

class LabelRadioButton : public CustomRadioButton
{
    Q_OBJECT

public:
    // The base options are filled by position, so the order here must follow the fields of the
    // base's option struct.
    explicit LabelRadioButton(const LabelRadioButtonOptions &options, QWidget *parent = nullptr)
        : CustomRadioButton({options.selected, options.onChanged, options.text, options.textStyle,
                             QColor::fromRgba(0xFF3370FF), QColor::fromRgba(0xFF999999), options.spacing, options.size},
                            parent)
    {
    }
};
