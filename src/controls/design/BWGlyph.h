#pragma once
// The kit's small icons, drawn as paths so that no icon font is needed: the page bar's arrows and
// the clear button of text fields.

#include <QColor>
#include <QPixmap>
#include <QRectF>

class QPainter;

enum class BWGlyph { chevronLeft, chevronRight, circledCross };

// Draws `glyph` filling the square centred in `box`.
void paintGlyph(QPainter &painter, BWGlyph glyph, const QRectF &box, const QColor &color);

// The glyph as a pixmap of `size` logical pixels, sharp on the screen's pixel ratio.
QPixmap glyphPixmap(BWGlyph glyph, int size, const QColor &color, qreal devicePixelRatio = 1.0);
