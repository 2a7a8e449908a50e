#pragma once
// The design kit's palette: the colours of dialogs, buttons, fields and overlay boxes.

#include <QColor>

namespace BWPalette {
inline constexpr QRgb primary = 0xFF3370FF;
inline constexpr QRgb warning = 0xFFFF5252;
inline constexpr QRgb bodyText = 0xFF484A4D;
inline constexpr QRgb secondaryText = 0xFF858585;
inline constexpr QRgb hintText = 0xFFBBBBBB;
inline constexpr QRgb fieldBorder = 0xFFE1E1E1;
inline constexpr QRgb selectedRow = 0xFFEBF0FA;
inline constexpr QRgb titleBar = 0xFFEDEEF1;
inline constexpr QRgb titleText = 0xFF111111;
inline constexpr QRgb overlayBox = 0xA6000000;
inline constexpr double overlayRadius = 16;
inline constexpr QRgb hoverHighlight = 0x1E999999;
inline constexpr QRgb pressedHighlight = 0x3C999999;

inline QColor color(QRgb argb) { return QColor::fromRgba(argb); }
} // namespace BWPalette
