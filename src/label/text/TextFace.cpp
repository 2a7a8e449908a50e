#include "TextFace.h"

#include "MadeGlyphs.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLine>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The toolkit's made faces: bold widens the outline by a twenty-fourth of the em, italic slants it
// 12 degrees.
constexpr double boldWidening = 1.0 / 24;
const double italicShear = std::tan(12 * std::numbers::pi / 180);

// The request's font, a unit a pixel, its letter spacing after every character. It is sized through
// points at the toolkit's own resolution, which a new image takes: the text engine scales an
// absolute letter spacing by the font's resolution over that one in whole numbers, so that a font
// bound to a lower resolution (72 dots an inch, a point a pixel) loses its spacing altogether.
QFont sizedFont(const TextFace::Request &request)
{
    QFont font;
    if (!request.families.isEmpty())
        font.setFamilies(request.families);
    const double dotsPerInch = QImage(1, 1, QImage::Format_Mono).logicalDpiY();
    // Qt refuses sizes of zero or less; such text is simply invisible.
    font.setPointSizeF(std::max(request.size, 0.01) * 72 / dotsPerInch);
    font.setLetterSpacing(QFont::AbsoluteSpacing, request.letterSpacing);
    font.setKerning(true);
    return font;
}

bool hasFace(const QString &family, bool bold, bool italic)
{
    const QStringList styles = QFontDatabase::styles(family);
    return std::any_of(styles.begin(), styles.end(), [&](const QString &style) {
        // Oblique faces count as italic: the database's own italic test knows only italic ones.
        const QFont face = QFontDatabase::font(family, style, 12);
        return (face.weight() >= QFont::DemiBold) == bold && face.italic() == italic;
    });
}

} // namespace

TextFace::TextFace(const Request &request) : _font(sizedFont(request)), _em(std::max(request.size, 0.0))
{
    bool bold = request.bold;
    bool italic = request.italic;
    if (bold || italic) {
        const QString family = QFontInfo(_font).family();
        if (!hasFace(family, bold, italic)) {
            // Of bold italic the family may have one of the two: that one is kept, the other made.
            if (bold && italic && hasFace(family, true, false))
                italic = false;
            else if (bold && italic && hasFace(family, false, true))
                bold = false;
            else
                bold = italic = false;
        }
    }
    _font.setWeight(bold ? QFont::Bold : QFont::Normal);
    _font.setItalic(italic);
    _madeBold = request.bold && !bold;
    _madeItalic = request.italic && !italic;
}

QFont TextFace::toolkitFont(const Request &request)
{
    QFont font = sizedFont(request);
    font.setWeight(request.bold ? QFont::Bold : QFont::Normal);
    font.setItalic(request.italic);
    return font;
}

std::optional<QRectF> TextFace::shownArea(const QPainter &painter) const
{
    if (!painter.hasClipping())
        return std::nullopt;
    const double reach = QFontMetricsF(_font).height();
    return painter.clipBoundingRect().adjusted(-reach, -reach, reach, reach);
}

void TextFace::draw(QPainter &painter, const QTextLine &line, QPointF origin, const QColor &color) const
{
    painter.save();
    painter.setPen(color);
    const QList<QGlyphRun> runs = _madeBold || _madeItalic ? line.glyphRuns() : QList<QGlyphRun>();
    // At a size without outlines the text is drawn as the toolkit draws it, regular text's way.
    if (std::none_of(runs.begin(), runs.end(),
                     [](const QGlyphRun &run) { return MadeGlyphs::hasOutlines(run.rawFont()); })) {
        line.draw(&painter, origin);
        painter.restore();
        return;
    }
    // A script no installed font covers is laid out in the toolkit's box font, which has no outlines
    // at any size: its boxes are drawn the regular way, and the rest of the line keeps its made face.
    for (const QGlyphRun &run : runs) {
        if (!MadeGlyphs::hasOutlines(run.rawFont()))
            painter.drawGlyphRun(origin, run);
    }
    const double shear = _madeItalic ? italicShear : 0;
    const double widening = _madeBold ? _em * boldWidening : 0;
    // Each glyph is placed on the device's own dots as a picture made at the device's scale and
    // turn, in the opaque colour; a translucent colour covers a glyph once, through the opacity.
    const QPaintDevice &target = *painter.device();
    const double ratio = target.devicePixelRatioF();
    const QTransform device = painter.transform() * QTransform::fromScale(ratio, ratio);
    const QRect visible(QPoint(0, 0), QSize(target.width(), target.height()) * ratio);
    const QRgb opaque = color.rgb();
    painter.resetTransform();
    painter.setOpacity(painter.opacity() * color.alphaF());
    for (const QGlyphRun &run : runs) {
        const QRawFont font = run.rawFont();
        if (!MadeGlyphs::hasOutlines(font))
            continue;
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            MadeGlyphs::Picture glyph = MadeGlyphs::picture(font, indexes[i], shear, widening, device,
                                                            device.map(origin + positions[i]), opaque, visible);
            glyph.image.setDevicePixelRatio(ratio);
            painter.drawImage(QPointF(glyph.topLeft) / ratio, glyph.image);
        }
    }
    painter.restore();
}
