#include "MadeGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <cmath>
#include <map>
#include <tuple>

namespace {

// A glyph's position within a dot is kept to a quarter of a dot: closer than a printer places a
// dot, and at most sixteen pictures of a glyph.
constexpr double stepsADot = 4;
// The most bytes of pictures and their keys a thread keeps; past it they are made afresh. A
// picture of more than a thirty-second of that (a glyph of some 360 dots square) is not kept.
constexpr qint64 keptBytes = 16 << 20;

using Key = std::tuple<QString, QString, double, quint32, double, double, double, double, double, double, int, int, QRgb>;

// The picture of the glyph, its top left corner from the dot of the glyph's origin, cut to the
// `visible` dots; `whole` tells whether nothing was cut.
MadeGlyphs::Picture madePicture(const QRawFont &font, quint32 glyph, double shear, double widening,
                                const QTransform &toDots, QRgb color, const QRect &visible, bool &whole)
{
    QPainterPath outline = QTransform(1, 0, -shear, 1, 0, 0).map(font.pathForGlyph(glyph));
    outline.setFillRule(Qt::WindingFill);
    QPainterPath band;
    if (widening > 0) {
        QPainterPathStroker stroker;
        stroker.setWidth(widening);
        stroker.setCapStyle(Qt::RoundCap);
        stroker.setJoinStyle(Qt::RoundJoin);
        band = toDots.map(stroker.createStroke(outline));
    }
    outline = toDots.map(outline);
    if (outline.isEmpty())
        return {};
    const QRect drawn = outline.boundingRect().united(band.boundingRect()).toAlignedRect().adjusted(-1, -1, 1, 1);
    const QRect box = drawn.intersected(visible);
    whole = box == drawn;
    if (box.isEmpty())
        return {};
    MadeGlyphs::Picture picture{QImage(box.size(), QImage::Format_ARGB32_Premultiplied), box.topLeft()};
    if (picture.image.isNull())
        return {};
    picture.image.fill(Qt::transparent);
    QPainter painter(&picture.image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-box.topLeft());
    // The band lies over the outline's edge on both sides, so where the two meet it is opaque.
    painter.fillPath(outline, QColor::fromRgb(color));
    if (!band.isEmpty())
        painter.fillPath(band, QColor::fromRgb(color));
    painter.end();
    // An image painted on holds the painter's engine, its buffers and rasteriser, until the image
    // goes: many times the pixels of a glyph. A kept picture holds its pixels only.
    picture.image = picture.image.copy();
    return picture;
}

// What a kept picture takes: its pixels, the texts of its key and the map's node that holds both.
qint64 keptSize(const Key &key, const MadeGlyphs::Picture &picture)
{
    constexpr qint64 node = sizeof(std::map<Key, MadeGlyphs::Picture>::value_type) + 4 * sizeof(void *);
    constexpr qint64 imageHeader = 256;
    return picture.image.sizeInBytes() + imageHeader + node
           + (std::get<0>(key).capacity() + std::get<1>(key).capacity()) * qint64(sizeof(QChar));
}

} // namespace

bool MadeGlyphs::hasOutlines(const QRawFont &font)
{
    // The box font's size is unset.
    return font.isValid() && font.pixelSize() > 0;
}

MadeGlyphs::Picture MadeGlyphs::picture(const QRawFont &font, quint32 glyph, double shear, double widening,
                                        const QTransform &device, QPointF origin, QRgb color, const QRect &visible)
{
    thread_local std::map<Key, Picture> kept;
    thread_local qint64 bytes = 0;
    const QPoint steps(qRound(origin.x() * stepsADot), qRound(origin.y() * stepsADot));
    const QPoint dot(static_cast<int>(std::floor(steps.x() / stepsADot)), static_cast<int>(std::floor(steps.y() / stepsADot)));
    const QPoint within = steps - dot * int(stepsADot);
    const Key key{font.familyName(), font.styleName(), font.pixelSize(), glyph, shear, widening, device.m11(),
                  device.m12(), device.m21(), device.m22(), within.x(), within.y(), color};
    auto found = kept.find(key);
    if (found == kept.end()) {
        const QTransform toDots(device.m11(), device.m12(), device.m21(), device.m22(), within.x() / stepsADot,
                                within.y() / stepsADot);
        bool whole = false;
        Picture made = madePicture(font, glyph, shear, widening, toDots, color, visible.translated(-dot), whole);
        const qint64 size = keptSize(key, made);
        // A picture cut to the device, or too large to be worth keeping, is drawn once.
        if (!whole || size > keptBytes / 32)
            return {made.image, dot + made.topLeft};
        if (bytes + size > keptBytes) {
            kept.clear();
            bytes = 0;
        }
        bytes += size;
        found = kept.emplace(key, std::move(made)).first;
    }
    return {found->second.image, dot + found->second.topLeft};
}
