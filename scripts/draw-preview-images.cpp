// Draws the print preview's pictures into assets/images (run through draw-preview-images.sh): the
// refresh icon of the printer cell, the up arrow of the count field (the kit's down arrow turned
// over), the zoom icons and the page icons in their two looks ("n" usable, "d" looking disabled).
// Icons are line drawings drawn at twice the 16 pixels they are shown at, so that they stay sharp
// on a doubled screen.

#include "draw-icons.h"

#include <QGuiApplication>

namespace {

constexpr int side = 32;
const QColor usable = QColor::fromRgba(0xFF484A4D);
const QColor disabled = QColor::fromRgba(0xFFC4C6CC);

void write(const QImage &image, const QString &name)
{
    drawicons::write(image, QStringLiteral("assets/images/") + name);
}

using Drawing = std::function<void(QPainter &painter)>;

void save(const QString &name, const QColor &color, const Drawing &drawing)
{
    write(drawicons::drawn(side,
                           [&](QPainter &painter) {
                               painter.setPen(drawicons::linePen(color, 2.5));
                               painter.setBrush(Qt::NoBrush);
                               drawing(painter);
                           }),
          name);
}

// A chevron pointing left (direction -1) or right (+1) with its tip at x.
void chevron(QPainter &painter, double x, int direction)
{
    QPainterPath path;
    path.moveTo(x - direction * 7, 8);
    path.lineTo(x, 16);
    path.lineTo(x - direction * 7, 24);
    painter.drawPath(path);
}

void fit(QPainter &painter)
{
    for (const QPointF corner : {QPointF(5, 5), QPointF(27, 5), QPointF(5, 27), QPointF(27, 27)}) {
        const double dx = corner.x() < 16 ? 7 : -7;
        const double dy = corner.y() < 16 ? 7 : -7;
        QPainterPath path;
        path.moveTo(corner.x() + dx, corner.y());
        path.lineTo(corner);
        path.lineTo(corner.x(), corner.y() + dy);
        painter.drawPath(path);
    }
    painter.drawRect(QRectF(11, 11, 10, 10));
}

void pages(const QColor &color, const QString &letter)
{
    save(QStringLiteral("preview_first_") + letter + QStringLiteral(".png"), color, [](QPainter &painter) {
        painter.drawLine(QPointF(9, 8), QPointF(9, 24));
        chevron(painter, 14, -1);
        chevron(painter, 20, -1);
    });
    save(QStringLiteral("preview_pre_") + letter + QStringLiteral(".png"), color,
         [](QPainter &painter) { chevron(painter, 13, -1); });
    save(QStringLiteral("preview_next_") + letter + QStringLiteral(".png"), color,
         [](QPainter &painter) { chevron(painter, 19, 1); });
    save(QStringLiteral("preview_last_") + letter + QStringLiteral(".png"), color, [](QPainter &painter) {
        painter.drawLine(QPointF(23, 8), QPointF(23, 24));
        chevron(painter, 18, 1);
        chevron(painter, 12, 1);
    });
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    save(QStringLiteral("preview_refresh.png"), usable, drawicons::refresh);
    save(QStringLiteral("preview_scale_small.png"), usable, [](QPainter &painter) { drawicons::magnifier(painter, drawicons::Lens::minus); });
    save(QStringLiteral("preview_scale_big.png"), usable, [](QPainter &painter) { drawicons::magnifier(painter, drawicons::Lens::plus); });
    save(QStringLiteral("preview_scale_fit.png"), usable, fit);
    pages(usable, QStringLiteral("n"));
    pages(disabled, QStringLiteral("d"));
    const QImage down(QStringLiteral("assets/images/arrow_data_down.png"));
    if (down.isNull())
        std::fprintf(stderr, "cannot read assets/images/arrow_data_down.png\n");
    else
        write(down.mirrored(false, true), QStringLiteral("arrow_data_up.png"));
    return 0;
}
