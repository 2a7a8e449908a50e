#include "BarcodePicture.h"

#include "PrintPage.h"

#include <QPainter>
#include <QTransform>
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

// How far past its box a code may print when whole dots bring it nearer its box than one dot a
// module less would.
constexpr double boxOverrun = 1.05;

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
    // The whole dots a module takes in its box: the number that brings the code nearest its area,
    // taken when the code then stays within its overrun of the area; one dot less otherwise; at
    // least one.
    int boxDots() const
    {
        const int nearest = std::max(1, static_cast<int>(std::lround(exactDots())));
        return nearest > 1 && !withinOverrun(nearest) ? nearest - 1 : nearest;
    }
    // The dots its box gives a module, fewer where the code would then be longer than the
    // `pageDots` of the page, at least one. Where the code would only leave the page at its aligned
    // place, placing it moves it back on (place), which is better than shrinking it: a code flush
    // with the label's edge would otherwise print at half its width.
    int fittingDots(int pageDots) const { return std::clamp(pageDots / _count, 1, boxDots()); }
    // Whether the code at one dot a module stays within its overrun of the area.
    bool fitsAtOneDot() const { return !hasGrid() || withinOverrun(1); }
    // Whether the code at `dots` a module is longer than the `pageDots` of the page.
    bool longerThan(int dots, int pageDots) const { return hasGrid() && double(_count) * dots > pageDots; }
    // Whether the area, its edges on the nearest dots, reaches past the `pageDots` of the page.
    bool reachesPast(int pageDots) const
    {
        return hasGrid() && (std::lround(_low) < 0 || std::lround(_high) > pageDots);
    }

    // Lays the modules out at `dots` each, placed in the area as `align` says (along the picture's
    // own direction) and kept within the `pageDots` of the page along this axis.
    void place(int dots, TextPiece::Align align, int pageDots)
    {
        if (!hasGrid())
            return;
        _dots = dots;
        _extent = double(_count) * dots;
        // A code wider than its box even at one dot a module, or one whose whole dots take it past
        // the label's edge, would lose its edge modules: it moves just far enough to stay on the
        // label instead.
        _first = std::clamp(alignedFirst(_extent, align), 0.0, std::max(0.0, pageDots - _extent));
    }

    double operator()(double value) const
    {
        if (!hasGrid())
            return std::round(_axis(value));
        const double fromStart = std::round((value - _start) / _module * _dots);
        return _axis.scale > 0 ? _first + fromStart : _first + _extent - fromStart;
    }
    // The picture's coordinate of a dot position along this axis.
    double toPicture(double dots) const { return (dots - _axis.offset) / _axis.scale; }
    // How much narrower than drawn anywhere else the modules print (1 when not).
    double narrowing() const { return hasGrid() ? std::min(1.0, _dots / exactDots()) : 1.0; }

private:
    bool withinOverrun(int dots) const { return _count * dots <= boxOverrun * (_high - _low) + 1e-6; }
    // The first dot of modules `extent` dots long placed in the area by `align`.
    double alignedFirst(double extent, TextPiece::Align align) const
    {
        const bool forward = _axis.scale > 0;
        const double atLow = std::round(_low);
        const double atHigh = std::round(_high) - extent;
        switch (align) {
        case TextPiece::Align::Left:
            return forward ? atLow : atHigh;
        case TextPiece::Align::Right:
            return forward ? atHigh : atLow;
        case TextPiece::Align::Center:
            break;
        }
        return std::round((_low + _high - extent) / 2);
    }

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

// A code's modules on a print page's dot grid: which device axis each picture axis runs along and
// where along it each coordinate falls.
struct DotPlacement
{
    bool straight = true;
    DotAxis x;
    DotAxis y;
};

// Where the code's modules over `target`, drawn through `toPage` onto a print page, fall on its dot
// grid, before they are given their dots. Null when the code does not lie square to the page.
std::optional<DotPlacement> axesOnDots(const BarcodePicture &picture, const QTransform &toPage, const QRectF &target)
{
    const QTransform toDevice = QTransform(target.width() / picture.width, 0, 0, target.height() / picture.height, target.left(),
                                           target.top())
                                * toPage;
    // Only a code square to the page has its modules along the dots; a code at another angle is
    // drawn as anywhere else.
    const bool straight = nearZero(toDevice.m12()) && nearZero(toDevice.m21());
    const bool turned = nearZero(toDevice.m11()) && nearZero(toDevice.m22());
    if (!straight && !turned)
        return std::nullopt;
    // The device axis each picture axis runs along.
    const Axis alongX = straight ? Axis{toDevice.m11(), toDevice.dx()} : Axis{toDevice.m12(), toDevice.dy()};
    const Axis alongY = straight ? Axis{toDevice.m22(), toDevice.dy()} : Axis{toDevice.m21(), toDevice.dx()};
    const ModuleGrid &grid = picture.grid;
    return DotPlacement{straight, DotAxis(alongX, grid.area.left(), grid.area.right(), grid.columns),
                        DotAxis(alongY, grid.area.top(), grid.area.bottom(), grid.rows)};
}

// Whether the code keeps within its box at one dot a module along both axes.
bool withinBox(const DotPlacement &placement)
{
    return placement.x.fitsAtOneDot() && placement.y.fitsAtOneDot();
}

// The page's dots along the picture's axes.
QSize pageDotsAlong(const DotPlacement &placement, QSize pageDots)
{
    return placement.straight ? pageDots : pageDots.transposed();
}

// The whole dots a module takes along each picture axis, 0 along one without a module grid: the
// dots its box gives (DotAxis::boxDots), or with `pageDots` those that also keep the code on the
// page (DotAxis::fittingDots). A two-dimensional code keeps square modules where the page's dots
// give it square ones.
QSize moduleDots(const DotPlacement &placement, const std::optional<QSize> &pageDots)
{
    const DotAxis &x = placement.x;
    const DotAxis &y = placement.y;
    int dotsX = !x.hasGrid() ? 0 : pageDots ? x.fittingDots(pageDots->width()) : x.boxDots();
    int dotsY = !y.hasGrid() ? 0 : pageDots ? y.fittingDots(pageDots->height()) : y.boxDots();
    if (x.hasGrid() && y.hasGrid() && std::abs(x.exactDots() - y.exactDots()) < 0.01 * x.exactDots())
        dotsX = dotsY = std::min(dotsX, dotsY);
    return {dotsX, dotsY};
}

// The modules of both axes at the whole dots each takes on the page (moduleDots). Null when the
// code does not lie square to the page.
std::optional<DotPlacement> placeOnDots(const BarcodePicture &picture, const PrintPage &page, const QPainter &painter,
                                        const QRectF &target)
{
    std::optional<DotPlacement> placement = axesOnDots(picture, painter.combinedTransform(), target);
    if (!placement)
        return std::nullopt;
    const QSize pageDots = pageDotsAlong(*placement, page.size());
    const QSize dots = moduleDots(*placement, pageDots);
    placement->x.place(dots.width(), picture.grid.align, pageDots.width());
    placement->y.place(dots.height(), TextPiece::Align::Center, pageDots.height());
    return placement;
}

// A scanner needs this many modules of clear space beside a code: ten for a linear code, four
// around a two-dimensional one.
constexpr int linearQuietModules = 10;
constexpr int matrixQuietModules = 4;

// paintBars on a print page's dot grid; false, having drawn nothing, when the code does not lie
// square to the page.
bool paintOnDots(const BarcodePicture &picture, PrintPage &page, QPainter &painter, const QRectF &target)
{
    const std::optional<DotPlacement> placement = placeOnDots(picture, page, painter, target);
    if (!placement)
        return false;
    const bool straight = placement->straight;
    const DotAxis &x = placement->x;
    const DotAxis &y = placement->y;
    const ModuleGrid &grid = picture.grid;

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

std::optional<BarcodePicture::OnDots> BarcodePicture::onDots(const QPainter &painter, const QRectF &target) const
{
    const PrintPage *page = PrintPage::of(painter);
    if (page == nullptr || width <= 0 || height <= 0)
        return std::nullopt;
    const std::optional<DotPlacement> placement = placeOnDots(*this, *page, painter, target);
    if (!placement)
        return std::nullopt;
    const DotAxis &x = placement->x;
    OnDots printed{.pieces = pieces, .fontHeight = fontHeight * x.narrowing()};
    // The text keeps its place on the modules it belongs to (the digits of EAN and UPC between
    // their guard bars), and shrinks with modules that print narrower.
    for (TextPiece &piece : printed.pieces) {
        const double left = x.toPicture(x(piece.rect.left()));
        const double right = x.toPicture(x(piece.rect.right()));
        piece.rect.setLeft(std::min(left, right));
        piece.rect.setRight(std::max(left, right));
    }
    return printed;
}

CodeFit BarcodePicture::fitOnDots(const QTransform &toPage, const QRectF &target, QSize pageDots) const
{
    if (width <= 0 || height <= 0)
        return CodeFit::inItsBox;
    const std::optional<DotPlacement> placement = axesOnDots(*this, toPage, target);
    if (!placement)
        return CodeFit::inItsBox;
    if (!withinBox(*placement))
        return CodeFit::tooDense;
    // A box within the label is no longer than the label: where its module, rounded to whole
    // dots, would take the code past the label's edge, the code takes the dot less that keeps it
    // within its box, as it would on any longer label. Only a box reaching past the label can hold
    // a code that the label makes narrower.
    const DotAxis &x = placement->x;
    const DotAxis &y = placement->y;
    const QSize along = pageDotsAlong(*placement, pageDots);
    const QSize dots = moduleDots(*placement, std::nullopt);
    return (x.reachesPast(along.width()) && x.longerThan(dots.width(), along.width()))
                   || (y.reachesPast(along.height()) && y.longerThan(dots.height(), along.height()))
               ? CodeFit::longerThanLabel
               : CodeFit::inItsBox;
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

