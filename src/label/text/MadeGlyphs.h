#pragma once
// Glyphs of a made face (slanted, widened) as pictures on the device's dots, kept per glyph,
// device scale and turn, and position within a dot. Making a glyph (its outline, the band that
// widens it, the filling of both) costs many times what placing its picture does, and labels draw
// the same glyphs over and over: every label of a serial run, every repaint of the canvas.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRawFont>
#include <QTransform>

namespace MadeGlyphs {

struct Picture
{
    QImage image;
    // The dot of the device where the picture's top left corner goes.
    QPoint topLeft;
};

// Whether glyphs can be made from `font`. At a size the toolkit has no outlines for (under half a
// pixel, or past the largest its font engine makes) it lays text out in a font of empty boxes,
// which has no family, style or outlines and fails when asked for its names.
bool hasOutlines(const QRawFont &font);

// `glyph` of `font`, which hasOutlines, slanted by `shear` (x moved by shear times -y), widened by
// a band of `widening` of the font's pixels around its outline (0: none), turned and scaled onto
// the device by `device` (its translation is ignored) with its origin at `origin` on the device,
// filled in the opaque `color`, cut to the `visible` dots of the device.
Picture picture(const QRawFont &font, quint32 glyph, double shear, double widening, const QTransform &device,
                QPointF origin, QRgb color, const QRect &visible);

} // namespace MadeGlyphs
