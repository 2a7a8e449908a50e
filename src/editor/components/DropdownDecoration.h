#pragma once
// The two state-dependent looks the editor's drop-down buttons share: their fill and their outline.

#include "fluent/FluentButtonStyle.h"

#include <functional>

// 0xFFEEEEEE while disabled, else 0xFFF7F7F9.
std::function<QColor(FluentButtonState)> dropdownButtonBackgroundColor();
// Corners of 4 and a 1-pixel border: 0xFF3370FF while pressed, else 0xFFEEEEEE.
std::function<FluentButtonShape(FluentButtonState)> dropdownButtonPressingShape();
