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

    double operator()(double value) const { return scale * value + offset; }
};

// Where the picture's coordinates along one axis fall on the dot grid. The `count` modules of a
// grid over [start, end) take the same whole number of dots each; without a grid each edge takes
// the nearest dot boundary.
class DotAxis
{
public:
    DotAxis(Axis axis, double start, double end, int count)
        : _axis(axis)
    {
        if (count <= 0 || end <= start)
            return;
        _start = start;
        _count = count;
        _module = (end - start) / count;
        // The grid's area, which lies inside the code's box.
        _low = std::min(axis(start), axis(end));
        _high = std::max(axis(start), axis(end));
    }

    bool hasGrid() const { return _count > 0; }
    // A module's length in dots as drawn anywhere else.
    double exactDots() const { return std::abs(_axis.scale) * _module; }
    // The most whole dots a module takes with the modules within the area to a dot at each end
    // (the page's dots span the label exactly, so an area laid out a whole number of dots long
    // comes out a few tenths of a percent shorter, which over a long code adds up to a dot); at
    // least one.
    int fittingDots() const { return std::max(1, static_cast<int>(std::floor((_high - _low + 2) / _count))); }

    // Lays the modules out at `dots` each, placed in the area as `align` says (along the picture's
    // own direction) and kept within the `pageDots` of the page along this axis.
    void place(int dots, TextPiece::Align align, int pageDots)
    {
        if (!hasGrid())
            return;
        _dots = dots;
        _extent = double(_count) * dots;
        const bool forward = _axis.scale > 0;
        const double atLow = std::round(_low);
        const double atHigh = std::round(_high) - _extent;
        switch (align) {
        case TextPiece::Align::Left:
            _first = forward ? atLow : atHigh;
            break;
        case TextPiece::Align::Right:
            _first = forward ? atHigh : atLow;
            break;
        case TextPiece::Align::Center:
            _first = std::round((_low + _high - _extent) / 2);
            break;
        }
        // A code wider than its box even at one dot a module, or a box reaching off the label,
        // would lose its edge modules: the code stays on the label instead.
        _first = std::clamp(_first, 0.0, std::max(0.0, pageDots - _extent));
    }

    double operator()(double value) const
    {
        if (!hasGrid())
            return std::round(_axis(value));
        const double fromStart = std::round((value - _start) / _module * _dots);
        return _axis.scale > 0 ? _first + fromStart : _first + _extent - fromStart;
    }

private:
    Axis _axis;
    double _start = 0;
    int _count = 0;
    double _module = 0;
    double _low = 0;
    double _high = 0;
    int _dots = 0;
    double _first = 0;
    double _extent = 0;
};

bool nearZero(double value)
{
    return std::abs(value) < 1e-9;
}

// The modules of both axes at the most whole dots that keep the code inside its box; a
// two-dimensional code keeps square modules where the page's dots give it square ones.
void placeModules(DotAxis &x, DotAxis &y, TextPiece::Align align, QSize pageDots)
{
    int dotsX = x.hasGrid() ? x.fittingDots() : 0;
    int dotsY = y.hasGrid() ? y.fittingDots() : 0;
    if (x.hasGrid() && y.hasGrid() && std::abs(x.exactDots() - y.exactDots()) < 0.01 * x.exactDots())
        dotsX = dotsY = std::min(dotsX, dotsY);
    x.place(dotsX, align, pageDots.width());
    y.place(dotsY, TextPiece::Align::Center, pageDots.height());
}

// A scanner needs this many modules of clear space beside a code: ten for a linear code, four
// around a two-dimensional one.
constexpr int linearQuietModules = 10;
constexpr int matrixQuietModules = 4;

// paintBars on a print page's dot grid; false, having drawn nothing, when the code does not lie
// square to the page.
bool paintOnDots(const BarcodePicture &picture, PrintPage &page, QPainter &painter, const QRectF &target)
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
    const ModuleGrid &grid = picture.grid;
    DotAxis x(alongX, grid.area.left(), grid.area.right(), grid.columns);
    DotAxis y(alongY, grid.area.top(), grid.area.bottom(), grid.rows);
    placeModules(x, y, grid.align, straight ? page.size() : page.size().transposed());

    const auto onPage = [straight](double x0, double x1, double y0, double y1) {
        return (straight ? QRectF(QPointF(x0, y0), QPointF(x1, y1)) : QRectF(QPointF(y0, x0), QPointF(y1, x1))).normalized();
    };
    if (page.raster().monochrome) {
        const int quiet = grid.rows > 0 ? matrixQuietModules : linearQuietModules;
        const double aside = quiet * std::abs(x(grid.area.right()) - x(grid.area.left())) / std::max(1, grid.columns);
        const double above = grid.rows > 0 ? quiet * std::abs(y(grid.area.bottom()) - y(grid.area.top())) / grid.rows : 0;
        page.keepClearOfPattern(onPage(std::min(x(grid.area.left()), x(grid.area.right())) - aside,
                                       std::max(x(grid.area.left()), x(grid.area.right())) + aside,
                                       std::min(y(grid.area.top()), y(grid.area.bottom())) - above,
                                       std::max(y(grid.area.top()), y(grid.area.bottom())) + above)
                                    .toAlignedRect());
    }

    painter.save();
    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor fill = picture.printsInBlack(&page) ? QColor(Qt::black) : QColor::fromRgb(picture.color);
    for (const PictureBar &bar : picture.bars) {
        if (bar.black)
            painter.fillRect(onPage(x(bar.rect.left()), x(bar.rect.right()), y(bar.rect.top()), y(bar.rect.bottom())), fill);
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
    if (PrintPage *page = PrintPage::of(painter); page != nullptr && paintOnDots(*this, *page, painter, target))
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

bool BarcodePicture::printsInBlack(const PrintPage *page) const
{
    return page != nullptr && page->raster().monochrome && qGray(color) < 255;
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

