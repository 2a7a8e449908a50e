#pragma once
// Colours as the template records store them: hexadecimal ARGB texts. A colour is its 32-bit ARGB
// value (QColor::rgba() and QColor::fromRgba() convert), so this library needs no Qt Gui.

#include <QString>
#include <QtGlobal>

#include <optional>

using ArgbColor = quint32;

// "#" and the ARGB value in lower-case hexadecimal without leading zeros (#ffffffff, #f3370ff).
QString colorToHex(ArgbColor color);
// The colour of a hexadecimal text; six digits (with or without "#") are opaque. Named apart from
// the control kit's colorHex, which takes the same text: one program links both. Throws
// std::invalid_argument for a text that is no hexadecimal colour: callers that may meet one use
// tryColorHex.
ArgbColor argbColorHex(const QString &text);
std::optional<ArgbColor> tryColorHex(const QString &text);
