#include "BarcodePicture.h"

#include "PrintPage.h"

#include <QPainter>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <optional>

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

// One axis of the picture as it lands on the device: device = scale * picture + offset.
struct Axis
{
    double scale = 0;
    double offset = 0;
};

// Where the picture's coordinates along one axis fall on the dot grid: the modules of the grid
// `count` modules over [start, end) take whole dots; without a grid each edge takes the nearest
// dot boundary.
class DotAxis
{
public:
    DotAxis(Axis axis, double start, double end, int count)
        : _axis(axis)
    {
        if (count <= 0 || end <= start)
            return;
        _start = start;
        _module = (end - start) / count;
        _dots = std::max(1.0, std::round(std::abs(axis.scale) * _module));
        const double centre = axis.scale * (start + end) / 2 + axis.offset;
        const double extent = count * _dots;
        _low = std::round(centre - extent / 2);
        _extent = extent;
    }

    double operator()(double value) const
    {
        if (_module <= 0)
            return std::round(_axis.scale * value + _axis.offset);
        const double fromStart = std::round((value - _start) / _module * _dots);
        return _axis.scale > 0 ? _low + fromStart : _low + _extent - fromStart;
    }

private:
    Axis _axis;
    double _start = 0;
    double _module = 0;
    double _dots = 0;
    double _low = 0;
    double _extent = 0;
};

bool nearZero(double value)
{
    return std::abs(value) < 1e-9;
}

// paintBars on a print page's dot grid; false, having drawn nothing, when the code does not lie
// square to the page.
bool paintOnDots(const BarcodePicture &picture, QPainter &painter, const QRectF &target)
{
    const QTransform toDevice = QTransform(target.width() / picture.width, 0, 0, target.height() / picture.height, target.left(),
                                           target.top())
                                * painter.combinedTransform();
    // Only a code square to the page has its modules along the dots; a code at another angle is
    // drawn as anywhere else.
    const bool straight = nearZero(toDevice.m12()) && nearZero(toDevice.m21());
    const bool turned = nearZero(toDevice.m11()) && nearZero(toDevice.m22());
    if (!straight && !turned)
        return false;
    // The device axis each picture axis runs along.
    const Axis alongX = straight ? Axis{toDevice.m11(), toDevice.dx()} : Axis{toDevice.m12(), toDevice.dy()};
    const Axis alongY = straight ? Axis{toDevice.m22(), toDevice.dy()} : Axis{toDevice.m21(), toDevice.dx()};
    const DotAxis x(alongX, picture.grid.area.left(), picture.grid.area.right(), picture.grid.columns);
    const DotAxis y(alongY, picture.grid.area.top(), picture.grid.area.bottom(), picture.grid.rows);

    painter.save();
    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor fill = QColor::fromRgb(picture.color);
    for (const PictureBar &bar : picture.bars) {
        if (!bar.black)
            continue;
        const double x0 = x(bar.rect.left()), x1 = x(bar.rect.right());
        const double y0 = y(bar.rect.top()), y1 = y(bar.rect.bottom());
        const QRectF dots = straight ? QRectF(QPointF(x0, y0), QPointF(x1, y1)) : QRectF(QPointF(y0, x0), QPointF(y1, x1));
        painter.fillRect(dots.normalized(), fill);
    }
    painter.restore();
    return true;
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
    if (PrintPage::of(painter) != nullptr && paintOnDots(*this, painter, target))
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

