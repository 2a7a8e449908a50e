#pragma once
// The colour picker's hexadecimal text: alpha, red, green and blue as two upper-case digits each,
// without "#", and what the picker's field accepts as a colour.

#include "design/BWInputFormatter.h"

#include <QColor>
#include <QString>

#include <optional>

namespace ColorHexText {

// Eight digits, AARRGGBB ("FFFF0000" for opaque red).
QString of(QRgb color);
// An optional "#" and exactly 3 (each digit doubled, opaque), 6 (opaque) or 8 (AARRGGBB)
// hexadecimal digits; none for any other text.
std::optional<QRgb> read(const QString &text);
// What typing into the field keeps: at most 8 characters, upper case, an optional "#" and one to
// eight hexadecimal digits at the start.
BWInputFormatters inputFilters();

} // namespace ColorHexText
