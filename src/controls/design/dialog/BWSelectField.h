#pragma once
// The kit's selection field: the chosen value and a down arrow in a light box 32 high, which opens
// a choice when tapped (taps debounced as every BWClick's). The single-choice dialog and the
// application's setting rows show their choices in it.

#include <QRgb>

#include <functional>

class BWClick;
class QLabel;
class QWidget;

struct BWSelectField
{
    static constexpr QRgb fill = 0xFFF5F5F6;
    static constexpr int height = 32;

    BWClick *click;
    QLabel *text;

    static BWSelectField make(std::function<void()> onTap, QWidget *parent);
};
