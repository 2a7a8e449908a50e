// Draws the pictures of the template lists and the library's search bar into assets/images (run
// through draw-home-images.sh): the cloud mark, the more button and the delete button of the list
// cells (their tick box is the sign-in dialog's, drawn by draw-mine-images.sh); the search bar's
// search, clear and grid or list pictures ("_s" selected, "_n" not) under nav/. Drawn at twice the
// size they are shown at, so that they stay sharp on a doubled screen.

#include "draw-icons.h"

#include <QDir>
#include <QGuiApplication>

namespace {

const QColor ink = QColor::fromRgba(0xFF484A4D);
const QColor primary = QColor::fromRgba(0xFF3370FF);

using drawicons::drawn;
using drawicons::linePen;

void save(const QString &name, int side, const std::function<void(QPainter &painter)> &draw)
{
    drawicons::write(drawn(side, draw), QStringLiteral("assets/images/") + name);
}

// A line icon in a 40-pixel square (shown at 20).
void line(const QString &name, const QColor &color, const std::function<void(QPainter &painter)> &draw)
{
    save(name, 40, [&](QPainter &painter) {
        painter.setPen(linePen(color, 3));
        painter.setBrush(Qt::NoBrush);
        draw(painter);
    });
}

void cloud(QPainter &painter)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addEllipse(QRectF(4, 13, 12, 12));
    path.addEllipse(QRectF(9, 6, 15, 15));
    path.addEllipse(QRectF(17, 11, 12, 12));
    path.addRoundedRect(QRectF(10, 17, 14, 8), 2, 2);
    painter.fillPath(path.simplified(), primary);
}

void bin(QPainter &painter)
{
    painter.drawLine(QPointF(8, 11), QPointF(32, 11));
    painter.drawLine(QPointF(16, 11), QPointF(17, 6));
    painter.drawLine(QPointF(17, 6), QPointF(23, 6));
    painter.drawLine(QPointF(23, 6), QPointF(24, 11));
    QPainterPath can;
    can.moveTo(11, 11);
    can.lineTo(13, 33);
    can.lineTo(27, 33);
    can.lineTo(29, 11);
    painter.drawPath(can);
    painter.drawLine(QPointF(17.5, 16), QPointF(18, 28));
    painter.drawLine(QPointF(22.5, 16), QPointF(22, 28));
}

void broom(QPainter &painter)
{
    painter.drawLine(QPointF(26, 5), QPointF(20, 17));
    QPainterPath brush;
    brush.moveTo(13, 16);
    brush.lineTo(29, 22);
    brush.lineTo(25, 34);
    brush.lineTo(7, 34);
    brush.closeSubpath();
    painter.drawPath(brush);
    painter.drawLine(QPointF(14, 34), QPointF(17, 27));
    painter.drawLine(QPointF(20, 34), QPointF(23, 27));
}

// The grid or list picture, 36 pixels square (shown at 18).
void sortGrid(QPainter &painter, const QColor &color)
{
    painter.setPen(linePen(color, 2.5));
    for (const QPointF &corner : {QPointF(7, 7), QPointF(20, 7), QPointF(7, 20), QPointF(20, 20)})
        painter.drawRoundedRect(QRectF(corner, QSizeF(9, 9)), 2, 2);
}

void sortList(QPainter &painter, const QColor &color)
{
    painter.setPen(linePen(color, 2.5));
    for (const double y : {9.0, 18.0, 27.0}) {
        painter.drawPoint(QPointF(8, y));
        painter.drawLine(QPointF(13, y), QPointF(29, y));
    }
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    QDir().mkpath(QStringLiteral("assets/images/nav"));
    save(QStringLiteral("icon_cloud.png"), 32, cloud);
    save(QStringLiteral("more_menu.png"), 40, [](QPainter &painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        for (const double x : {10.0, 20.0, 30.0})
            painter.drawEllipse(QPointF(x, 20), 2.6, 2.6);
    });
    line(QStringLiteral("icon_delete.png"), ink, bin);

    save(QStringLiteral("nav/nav_search.png"), 32, [](QPainter &painter) {
        painter.setPen(linePen(QColor::fromRgba(0xFF919191), 2.5));
        drawicons::magnifier(painter, drawicons::Lens::plain);
    });
    line(QStringLiteral("nav/nav_clear.png"), ink, broom);
    for (const bool selected : {true, false}) {
        const QColor color = selected ? primary : QColor::fromRgba(0xFF919191);
        const QString look = selected ? QStringLiteral("_s.png") : QStringLiteral("_n.png");
        save(QStringLiteral("nav/nav_sort_grid") + look, 36, [&](QPainter &painter) { sortGrid(painter, color); });
        save(QStringLiteral("nav/nav_sort_list") + look, 36, [&](QPainter &painter) { sortList(painter, color); });
    }
    return 0;
}
