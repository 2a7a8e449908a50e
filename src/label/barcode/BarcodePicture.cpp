#include "BarcodePicture.h"

#include <QPainter>
#include <QXmlStreamWriter>

#include <algorithm>

namespace {

QString number(double value)
{
    return QString::number(value, 'f', 5);
}

QString colorText(QRgb color)
{
    return QStringLiteral("#%1").arg(color & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

QString anchorName(TextPiece::Align align)
{
    switch (align) {
    case TextPiece::Align::Left:
        return QStringLiteral("start");
    case TextPiece::Align::Center:
        return QStringLiteral("middle");
    case TextPiece::Align::Right:
        return QStringLiteral("end");
    }
    return QStringLiteral("start");
}

double anchorX(const TextPiece &piece)
{
    switch (piece.align) {
    case TextPiece::Align::Left:
        return piece.rect.left();
    case TextPiece::Align::Center:
        return piece.rect.center().x();
    case TextPiece::Align::Right:
        return piece.rect.right();
    }
    return piece.rect.left();
}

} // namespace

QString BarcodePicture::toSvg(bool withBars) const
{
    QString svg;
    // The writer escapes markup characters in attributes and text, so a font family or a human
    // text taken from a document cannot change the structure of the picture.
    QXmlStreamWriter xml(&svg);
    xml.writeStartElement(QStringLiteral("svg"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    xml.writeAttribute(QStringLiteral("viewBox"), QStringLiteral("0 0 %1 %2").arg(number(width), number(height)));

    if (withBars) {
        QString path;
        for (const PictureBar &bar : bars) {
            if (!bar.black)
                continue;
            path += QStringLiteral("M%1 %2h%3v%4h%5Z")
                        .arg(number(bar.rect.left()), number(bar.rect.top()), number(bar.rect.width()),
                             number(bar.rect.height()), number(-bar.rect.width()));
        }
        xml.writeStartElement(QStringLiteral("path"));
        xml.writeAttribute(QStringLiteral("d"), path);
        xml.writeAttribute(QStringLiteral("fill"), colorText(color));
        xml.writeEndElement();
    }

    if (!pieces.empty()) {
        xml.writeStartElement(QStringLiteral("text"));
        xml.writeAttribute(QStringLiteral("style"), QStringLiteral("fill: %1; font-family: \"%2\"; font-size: %3px;")
                                                        .arg(colorText(color), fontFamily, number(fontHeight)));
        for (const TextPiece &piece : pieces) {
            xml.writeStartElement(QStringLiteral("tspan"));
            xml.writeAttribute(QStringLiteral("style"), QStringLiteral("text-anchor: %1").arg(anchorName(piece.align)));
            xml.writeAttribute(QStringLiteral("x"), number(anchorX(piece)));
            xml.writeAttribute(QStringLiteral("y"), number(piece.rect.top() + 0.75 * piece.rect.height()));
            xml.writeCharacters(piece.text);
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    return svg;
}

void BarcodePicture::paintBars(QPainter &painter, const QRectF &target) const
{
    if (width <= 0 || height <= 0)
        return;
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / width, target.height() / height);
    // Separate rectangles fill far faster than one path of all bars. Anti-aliased, rows that touch
    // would show a faint seam where their edges' partial coverages meet, so touching rows are
    // filled without anti-aliasing: a shared edge then falls on the same pixel boundary for both.
    painter.setRenderHint(QPainter::Antialiasing, !barsTouch());
    const QColor fill = QColor::fromRgb(color);
    for (const PictureBar &bar : bars) {
        if (bar.black)
            painter.fillRect(bar.rect, fill);
    }
    painter.restore();
}

bool BarcodePicture::barsTouch() const
{
    std::vector<double> bottoms;
    bottoms.reserve(bars.size());
    for (const PictureBar &bar : bars) {
        if (bar.black)
            bottoms.push_back(bar.rect.bottom());
    }
    std::sort(bottoms.begin(), bottoms.end());
    const double tolerance = 1e-9 * std::max(1.0, height);
    return std::any_of(bars.begin(), bars.end(), [&](const PictureBar &bar) {
        const auto below = std::lower_bound(bottoms.begin(), bottoms.end(), bar.rect.top() - tolerance);
        return bar.black && below != bottoms.end() && *below <= bar.rect.top() + tolerance;
    });
}
