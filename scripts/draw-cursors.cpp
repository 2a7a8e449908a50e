// Draws the editor's picture cursors into assets/editor/images (run through draw-cursors.sh).
// Every picture puts a cross on its hot spot and the kind's sign below right of it, in black
// strokes over a white halo so that the cursor reads on light and dark labels alike.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdio>
#include <functional>

namespace {

// Strokes of 2 pixels on whole coordinates and a 4-pixel halo stay crisp; the cross is one pixel
// wide on the hot spot's own pixel.
constexpr double halo = 4;
constexpr double stroke = 2;

// Draws `path` in black over a white halo: stroked, or filled when the sign is solid.
void drawSign(QPainter &painter, const QPainterPath &path, bool fill = false, double width = stroke)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(
        QPen(Qt::white, fill ? halo - stroke : width + halo - stroke, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    painter.drawPath(path);
    if (fill) {
        painter.fillPath(path, Qt::black);
        return;
    }
    painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawPath(path);
}

// A cross of arms `arm` pixels long through the centre of pixel (x, y).
QPainterPath cross(int x, int y, double arm)
{
    const QPointF c(x + 0.5, y + 0.5);
    QPainterPath path;
    path.moveTo(c.x() - arm, c.y());
    path.lineTo(c.x() + arm, c.y());
    path.moveTo(c.x(), c.y() - arm);
    path.lineTo(c.x(), c.y() + arm);
    return path;
}

// Black marks on a white plate with a one-pixel black edge around `box`.
void drawPlate(QPainter &painter, const QRectF &plate, const QPainterPath &marks)
{
    painter.setPen(Qt::NoPen);
    painter.fillRect(plate.adjusted(-2, -2, 2, 2), Qt::white);
    painter.fillRect(plate.adjusted(-1, -1, 1, 1), Qt::black);
    painter.fillRect(plate, Qt::white);
    painter.fillPath(marks, Qt::black);
}

using SignBuilder = std::function<void(QPainter &painter, const QRectF &box)>;

void save(const QString &name, int side, int hot, const SignBuilder &sign)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawSign(painter, cross(hot, hot, 11), false, 1);
    // The sign sits in a 24-pixel box whose corner is 9 pixels below right of the hot spot.
    sign(painter, QRectF(hot + 9, hot + 9, 24, 24));
    painter.end();
    const QString path = QStringLiteral("assets/editor/images/") + name;
    if (!image.save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

QPainterPath rectangleSign(const QRectF &box)
{
    QPainterPath path;
    path.addRect(box.adjusted(0, 4, 0, -4));
    return path;
}

QPainterPath roundSign(const QRectF &box)
{
    QPainterPath path;
    path.addEllipse(box.adjusted(0, 3, 0, -3));
    return path;
}

QPainterPath triangleSign(const QRectF &box)
{
    QPainterPath path;
    path.moveTo(box.center().x(), box.top() + 1);
    path.lineTo(box.right(), box.bottom() - 2);
    path.lineTo(box.left(), box.bottom() - 2);
    path.closeSubpath();
    return path;
}

QPainterPath lineSign(const QRectF &box)
{
    QPainterPath path;
    path.moveTo(box.left() + 1, box.bottom() - 1);
    path.lineTo(box.right() - 1, box.top() + 1);
    return path;
}

void drawBarcodeSign(QPainter &painter, const QRectF &box)
{
    // Bars and gaps of one and two pixels on a plate 20 pixels wide.
    const int widths[] = {2, 1, 1, 2, 1, 1, 2, 1, 2, 1, 1, 2, 1, 2, 1, 1, 2};
    const QRectF plate(box.left(), box.top() + 4, 24, 16);
    QPainterPath bars;
    double x = plate.left() + 2;
    bool bar = true;
    for (int width : widths) {
        if (bar)
            bars.addRect(QRectF(x, plate.top() + 2, width, plate.height() - 4));
        x += width;
        bar = !bar;
    }
    drawPlate(painter, plate, bars);
}

void drawQrSign(QPainter &painter, const QRectF &box)
{
    // Modules of 3 pixels, 7 by 7, on a plate with a margin of 1.5 pixels.
    constexpr double u = 3;
    const QRectF plate(box.left(), box.top(), 24, 24);
    const QPointF origin = plate.topLeft() + QPointF(1.5, 1.5);
    QPainterPath marks;
    auto module = [&](int col, int row) { marks.addRect(QRectF(origin + QPointF(col * u, row * u), QSizeF(u, u))); };
    // The three finder marks, each a ring of eight modules.
    for (const auto &corner : {QPoint(0, 0), QPoint(4, 0), QPoint(0, 4)}) {
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                if (i == 1 && j == 1)
                    continue;
                module(corner.x() + i, corner.y() + j);
            }
        }
    }
    const int data[][2] = {{4, 4}, {6, 4}, {5, 5}, {4, 6}, {6, 6}, {3, 1}, {1, 3}, {3, 5}, {5, 3}};
    for (const auto &m : data)
        module(m[0], m[1]);
    drawPlate(painter, plate, marks.simplified());
}

QPainterPath textSign(const QRectF &box)
{
    // A "T": a bar 4 pixels thick over a stem 4 pixels wide, as one outline.
    const double l = box.left() + 2, r = box.right() - 2, t = box.top() + 1, b = box.bottom() - 1;
    const double sl = box.center().x() - 2, sr = box.center().x() + 2;
    QPainterPath path;
    path.moveTo(l, t);
    path.lineTo(r, t);
    path.lineTo(r, t + 4);
    path.lineTo(sr, t + 4);
    path.lineTo(sr, b);
    path.lineTo(sl, b);
    path.lineTo(sl, t + 4);
    path.lineTo(l, t + 4);
    path.closeSubpath();
    return path;
}

void drawImageSign(QPainter &painter, const QRectF &box)
{
    const QRectF frame = box.adjusted(0, 3, 0, -3);
    QPainterPath outline;
    outline.addRect(frame);
    drawSign(painter, outline);
    QPainterPath mountains;
    mountains.moveTo(frame.left() + 2, frame.bottom() - 2);
    mountains.lineTo(frame.left() + 9, frame.top() + 7);
    mountains.lineTo(frame.left() + 14, frame.bottom() - 6);
    mountains.lineTo(frame.left() + 17, frame.top() + 10);
    mountains.lineTo(frame.right() - 2, frame.bottom() - 2);
    mountains.closeSubpath();
    mountains.addEllipse(QPointF(frame.right() - 5, frame.top() + 5), 2.5, 2.5);
    painter.fillPath(mountains, Qt::black);
}

void drawSequenceSign(QPainter &painter, const QRectF &box)
{
    // "123" as outlines, so the halo surrounds the digits too.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(15);
    font.setBold(true);
    QPainterPath digits;
    digits.addText(0, 0, font, QStringLiteral("123"));
    const QRectF bounds = digits.boundingRect();
    digits.translate(box.center() - bounds.center());
    drawSign(painter, digits, true);
}

void drawTimeSign(QPainter &painter, const QRectF &box)
{
    QPainterPath face;
    face.addEllipse(box.adjusted(1, 1, -1, -1));
    drawSign(painter, face);
    QPainterPath hands;
    hands.moveTo(box.center().x(), box.top() + 6);
    hands.lineTo(box.center());
    hands.lineTo(box.right() - 7, box.center().y() + 3);
    painter.setPen(QPen(Qt::black, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(hands);
}

// The move cursor: a four-headed arrow centred on the hot spot, without a cross.
void saveMovement(const QString &name, int side, int hot)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF c(hot + 0.5, hot + 0.5);
    QPainterPath arrow;
    // One arm pointing right, turned four times: shaft 2.5 wide, head 10 wide, tip 17 out.
    for (int turn = 0; turn < 4; ++turn) {
        QTransform t;
        t.translate(c.x(), c.y());
        t.rotate(90.0 * turn);
        QPainterPath arm;
        arm.moveTo(0, -1.5);
        arm.lineTo(11, -1.5);
        arm.lineTo(11, -5.5);
        arm.lineTo(17, 0);
        arm.lineTo(11, 5.5);
        arm.lineTo(11, 1.5);
        arm.lineTo(0, 1.5);
        arm.closeSubpath();
        arrow = arrow.united(t.map(arm));
    }
    drawSign(painter, arrow, true);
    painter.end();
    const QString path = QStringLiteral("assets/editor/images/") + name;
    if (!image.save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

SignBuilder outlined(QPainterPath (*build)(const QRectF &), bool fill = false)
{
    return [build, fill](QPainter &painter, const QRectF &box) { drawSign(painter, build(box), fill); };
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    save(QStringLiteral("cursor_bar.png"), 128, 63, drawBarcodeSign);
    save(QStringLiteral("cursor_image.png"), 128, 63, drawImageSign);
    save(QStringLiteral("cursor_qr.png"), 128, 63, drawQrSign);
    save(QStringLiteral("cursor_rectangle.png"), 128, 63, outlined(rectangleSign));
    save(QStringLiteral("cursor_roundness.png"), 128, 63, outlined(roundSign));
    save(QStringLiteral("cursor_sequence.png"), 128, 63, drawSequenceSign);
    save(QStringLiteral("cursor_text.png"), 128, 63, outlined(textSign, true));
    save(QStringLiteral("cursor_time.png"), 128, 63, drawTimeSign);
    save(QStringLiteral("cursor_triangle.png"), 128, 63, outlined(triangleSign));
    save(QStringLiteral("cursor_common.png"), 200, 100, outlined(lineSign));
    saveMovement(QStringLiteral("cursor_movement.png"), 200, 100);
    return 0;
}
