#pragma once
// The two kinds of button of the sign-in and password forms.

#include <QColor>
#include <QString>

#include <functional>

class BWButton;

// 40 high, filled with the primary colour, white 14 px text, corners of radius 8.
BWButton *loginPrimaryButton(const QString &text, std::function<void()> onPressed);
// Text only, 14 px.
BWButton *loginTextButton(const QString &text, const QColor &color, std::function<void()> onPressed, int height = 40);
