/*
 * Draws one square of a page bar with one of three faces, fixed at construction. The two public
 * constructors and ellipsis() all go through the private constructor, which keeps the config and
 * fixes the size, and then add what their own face needs. paintEvent() works from these stored
 * values: first the rounded background, then the label, glyph or dots inside the padding.
 */
#include "PaginatorButton.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

// The largest pixel size from `from` down to `smallest` at which `text` fits `room`.
QFont fittedFont(QFont font, const QString &text, QSizeF room, int from, int smallest)
{
    for (int size = from; size >= smallest; --size) {
        font.setPixelSize(size);
        const QSizeF needed = QFontMetricsF(font).size(Qt::TextSingleLine, text);
        if (needed.width() <= room.width() && needed.height() <= room.height())
            return font;
    }
    // Reached when no size fits, or when `from` is already below `smallest`; the text may then be
    // larger than the room.
    font.setPixelSize(smallest);
    return font;
}

} // namespace

PaginatorButton::PaginatorButton(Face face, const NumberPaginatorUIConfig &config, QWidget *parent)
    : QAbstractButton(parent)
    , _face(face)
    , _config(config)
{
    setFixedSize(qRound(config.height), qRound(config.height));
    setCursor(Qt::PointingHandCursor);
}

PaginatorButton::PaginatorButton(const QString &label, bool selected, const NumberPaginatorUIConfig &config,
                                 QWidget *parent)
    : PaginatorButton(Face::label, config, parent)
{
    _selected = selected;
    setText(label);
}

PaginatorButton::PaginatorButton(BWGlyph glyph, const NumberPaginatorUIConfig &config, QWidget *parent)
    : PaginatorButton(Face::glyph, config, parent)
{
    _glyph = glyph;
}

PaginatorButton *PaginatorButton::ellipsis(const NumberPaginatorUIConfig &config, QWidget *parent)
{
    auto *box = new PaginatorButton(Face::ellipsis, config, parent);
    box->setText(QStringLiteral("..."));
    box->setEnabled(false);
    // Replaces the pointing hand set by the shared constructor, since this box cannot be pressed.
    box->setCursor(Qt::ArrowCursor);
    return box;
}

void PaginatorButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF square = QRectF(rect()).adjusted(4, 4, -4, -4);
    // Without a set radius the square becomes a circle: a 40 wide button leaves 32 after the inset
    // of 4, so the radius is 16.
    const double radius = _config.buttonRadius.value_or(square.width() / 2);
    const bool outlined = _config.buttonOutlineColor.alpha() > 0;
    painter.setPen(outlined ? QPen(_config.buttonOutlineColor, 1) : QPen(Qt::NoPen));
    painter.setBrush(_selected ? _config.buttonSelectedBackgroundColor : _config.buttonUnselectedBackgroundColor);
    // Half a pixel inwards keeps the 1 wide outline inside the square.
    painter.drawRoundedRect(square.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);

    QColor ink = _selected ? _config.buttonSelectedForegroundColor : _config.buttonUnselectedForegroundColor;
    // The ellipsis box is created disabled, so without this exception its dots would be dimmed.
    if (!isEnabled() && _face != Face::ellipsis)
        ink.setAlphaF(0.38f);
    const QRectF room = square.marginsRemoved(_config.buttonPadding.toMarginsF()).adjusted(2, 2, -2, -2);
    painter.setPen(ink);
    switch (_face) {
    case Face::label:
        // pixelSize() is -1 for a font set in points; the search then starts at 14.
        painter.setFont(fittedFont(font(), text(), room.size(), font().pixelSize() > 0 ? font().pixelSize() : 14, 5));
        painter.drawText(room, Qt::AlignCenter | Qt::TextSingleLine, text());
        break;
    case Face::glyph:
        paintGlyph(painter, _glyph, room.adjusted(room.width() / 6, room.height() / 6, -room.width() / 6, -room.height() / 6), ink);
        break;
    case Face::ellipsis: {
        QFont bold = font();
        bold.setWeight(QFont::Bold);
        painter.setFont(fittedFont(bold, text(), room.size(), 16, 12));
        painter.drawText(room, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine, text());
        break;
    }
    }
}
