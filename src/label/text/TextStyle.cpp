#include "TextStyle.h"

#include "font/FontRegistry.h"

#include <QFontMetricsF>
#include <QImage>

namespace {

// A paint device whose point is one pixel: fonts bound to it measure in canvas units.
const QPaintDevice &canvasUnits()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        const int dotsPerMeter = qRound(72 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

} // namespace

QFont TextStyle::font() const
{
    QFont font;
    if (family)
        font.setFamilies(FontRegistry::families(*family));
    // Qt refuses sizes of zero or less; such text is simply invisible.
    font.setPointSizeF(std::max(fontSize, 0.01));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(italic);
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    font.setKerning(true);
    return QFont(font, &canvasUnits());
}

double TextStyle::baselineInLine() const
{
    const QFontMetricsF metrics(font());
    const double natural = metrics.ascent() + metrics.descent();
    return natural > 0 ? metrics.ascent() * lineHeight() / natural : 0;
}

double TextStyle::decorationThickness() const
{
    return QFontMetricsF(font()).lineWidth() * 2;
}
