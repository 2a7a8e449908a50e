#pragma once
// The application's theme module: asset paths, colours given as text, the clipboard and the main
// frame sizes shared by every screen outside the label editor.

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QSizeF>
#include <QString>

class QWidget;

// "assets/images/" followed by `name`: the asset path of an application image.
QString mipmap(const QString &name);

// The image behind an asset path such as mipmap() returns; a null pixmap when there is none.
QPixmap assetPixmap(const QString &assetPath);
// Makes the compiled-in assets readable under ":/assets" (once; later calls do nothing). Code that
// reads an asset by its resource path calls it first.
void loadAssetResource();

// Puts non-empty text on the clipboard as plain text; empty text leaves the clipboard alone.
void copyClipboard(const QString &text);

// A colour from "RRGGBB" or "AARRGGBB" text, with or without "#"; transparent for text that is not
// hexadecimal. Never throws.
QColor colorHex(const QString &hex);

const QString &imagePlaceholder();
const QString &imageErrorPlaceholder();
const QString &imageAdPlaceholder();

namespace AppColor {
// Hover fill of the main window's title bar buttons.
inline const QColor titleBarHover = QColor::fromRgba(0x0A000000);
// The lines that part the home screen's columns and its navigation's sections.
inline const QColor homeDivider = QColor::fromRgba(0xFFE4E5E8);
// The home screen's lesser lines of text: the date under the day, the account under the name.
inline const QColor homeLesserText = QColor::fromRgba(0xFF919191);
} // namespace AppColor

namespace AppFrame {
// Initial and smallest size of the main window, in logical pixels.
inline constexpr QSize mainMinSize{1200, 700};
// Width of the home tab's centre column: the window less its left and right columns.
double homeCenterWidth(const QWidget *view);
} // namespace AppFrame

namespace AppLimit {
// Fits a size into the 240 by 240 preview box, scaling up or down and keeping the ratio.
QSizeF fitMaxSize(QSizeF size);
} // namespace AppLimit
