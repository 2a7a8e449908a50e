/*
 * Derives a text's face, field font and line measures from its style; each call builds the font
 * anew, keeping no state.
 */
#include "TextStyle.h"

#include "font/FontRegistry.h"

#include <QFontMetricsF>

TextFace::Request TextStyle::faceRequest(double pixelsPerUnit) const
{
    return {.families = family ? FontRegistry::families(*family) : QStringList(),
            .size = fontSize * pixelsPerUnit,
            .letterSpacing = letterSpacing * pixelsPerUnit,
            .bold = bold,
            .italic = italic};
}

TextFace TextStyle::face() const
{
    return TextFace(faceRequest(1));
}

QFont TextStyle::fieldFont(double pixelsPerUnit) const
{
    return TextFace::toolkitFont(faceRequest(pixelsPerUnit));
}

double TextStyle::baselineInLine() const
{
    const QFontMetricsF metrics(font());
    const double natural = metrics.ascent() + metrics.descent();
    // Scales ascent and descent alike to fill the line: ascent 18 and descent 6 in a line of 30
    // give 22.5.
    return natural > 0 ? metrics.ascent() * lineHeight() / natural : 0;
}

double TextStyle::decorationThickness() const
{
    return QFontMetricsF(font()).lineWidth() * 2;
}
