// Draws the editor's pictures into assets/editor/images (run through draw-editor-images.sh): the
// picture cursors and the context menu's icons.
// Every cursor puts a cross on its hot spot and the kind's sign below right of it, in black
// strokes over a white halo so that the cursor reads on light and dark labels alike.
// The menu's icons are line drawings in one grey on transparent, drawn at twice the menu's 16
// pixels so that they stay sharp on a doubled screen; a greyed row takes the same drawing lighter.

#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>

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

void write(const QImage &image, const QString &name)
{
    const QString path = QStringLiteral("assets/editor/images/") + name;
    if (!image.save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// A transparent square picture `side` pixels wide, as `draw` paints it.
QImage drawn(int side, const std::function<void(QPainter &painter)> &draw)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    draw(painter);
    painter.end();
    return image;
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
    write(image, name);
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
    write(image, name);
}

SignBuilder outlined(QPainterPath (*build)(const QRectF &), bool fill = false)
{
    return [build, fill](QPainter &painter, const QRectF &box) { drawSign(painter, build(box), fill); };
}

// The context menu's icons: a 32-pixel square, strokes 2 pixels wide on whole coordinates so that
// halving keeps every line one pixel wide.
constexpr int iconSide = 32;
constexpr QRgb iconInk = 0xFF484A4D;
constexpr QRgb greyedInk = 0xFFBBBBBB;

using IconBuilder = std::function<void(QPainter &painter, const QColor &ink)>;

void strokeIcon(QPainter &painter, const QColor &ink, const QPainterPath &path)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPath(path);
}

QPainterPath box(double x, double y, double w, double h)
{
    QPainterPath path;
    path.addRect(QRectF(x, y, w, h));
    return path;
}

// Empties `area`, so that a sheet drawn over another hides the lines below it.
void clearArea(QPainter &painter, const QRectF &area)
{
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(area, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// The same drawing mirrored or transposed onto whole pixels: `swap` exchanges x and y (a bar
// against the left edge comes against the top), then `flipX` and `flipY` mirror across the middle.
IconBuilder reflected(const IconBuilder &draw, bool swap, bool flipX, bool flipY)
{
    return [draw, swap, flipX, flipY](QPainter &painter, const QColor &ink) {
        QTransform transform;
        transform.translate(flipX ? iconSide : 0, flipY ? iconSide : 0);
        transform.scale(flipX ? -1 : 1, flipY ? -1 : 1);
        if (swap)
            transform = QTransform(0, 1, 1, 0, 0, 0) * transform;
        painter.setTransform(transform);
        draw(painter, ink);
    };
}

void drawCopyIcon(QPainter &painter, const QColor &ink)
{
    strokeIcon(painter, ink, box(5, 4, 15, 18));
    clearArea(painter, QRectF(11, 9, 19, 22));
    strokeIcon(painter, ink, box(12, 10, 15, 18));
}

void drawCutIcon(QPainter &painter, const QColor &ink)
{
    QPainterPath rings;
    rings.addEllipse(QPointF(9.5, 23.5), 4, 4);
    rings.addEllipse(QPointF(22.5, 23.5), 4, 4);
    QPainterPath blades;
    blades.moveTo(12, 20.5);
    blades.lineTo(21.5, 3.5);
    blades.moveTo(20, 20.5);
    blades.lineTo(10.5, 3.5);
    strokeIcon(painter, ink, rings);
    strokeIcon(painter, ink, blades);
}

void drawPasteIcon(QPainter &painter, const QColor &ink)
{
    QPainterPath board;
    board.addRoundedRect(QRectF(7, 6, 18, 22), 2, 2);
    strokeIcon(painter, ink, board);
    painter.fillRect(QRectF(11, 3, 10, 6), ink);
    QPainterPath lines;
    for (int y : {14, 19}) {
        lines.moveTo(11, y);
        lines.lineTo(21, y);
    }
    lines.moveTo(11, 24);
    lines.lineTo(17, 24);
    strokeIcon(painter, ink, lines);
}

void drawSelectAllIcon(QPainter &painter, const QColor &ink)
{
    // Dashes of 4 pixels with gaps of 2 along a 22-pixel side; each corner is a whole dash.
    for (int d : {5, 11, 17, 23}) {
        painter.fillRect(QRectF(d, 5, 4, 2), ink);
        painter.fillRect(QRectF(d, 25, 4, 2), ink);
        painter.fillRect(QRectF(5, d, 2, 4), ink);
        painter.fillRect(QRectF(25, d, 2, 4), ink);
    }
}

void drawPadlock(QPainter &painter, const QColor &ink, bool open)
{
    strokeIcon(painter, ink, box(7, 15, 18, 13));
    painter.fillRect(QRectF(15, 19, 2, 5), ink);
    // The open shackle is lifted, its right leg out of the body.
    const double lift = open ? 4 : 0;
    QPainterPath shackle;
    shackle.moveTo(11, 15);
    shackle.lineTo(11, 10 - lift);
    shackle.arcTo(QRectF(11, 5 - lift, 10, 10), 180, -180);
    shackle.lineTo(21, open ? 9 : 15);
    strokeIcon(painter, ink, shackle);
}

void drawAlignLeftIcon(QPainter &painter, const QColor &ink)
{
    painter.fillRect(QRectF(4, 3, 2, 26), ink);
    painter.fillRect(QRectF(8, 8, 19, 6), ink);
    painter.fillRect(QRectF(8, 18, 11, 6), ink);
}

// Bars centred on a line across them; the line shows between and beyond the bars.
void drawAlignCentreIcon(QPainter &painter, const QColor &ink)
{
    painter.fillRect(QRectF(15, 3, 2, 26), ink);
    painter.fillRect(QRectF(6, 8, 20, 6), ink);
    painter.fillRect(QRectF(10, 18, 12, 6), ink);
}

void drawDistributeIcon(QPainter &painter, const QColor &ink)
{
    painter.fillRect(QRectF(4, 9, 4, 14), ink);
    painter.fillRect(QRectF(14, 4, 4, 24), ink);
    painter.fillRect(QRectF(24, 11, 4, 10), ink);
}

void drawLayersIcon(QPainter &painter, const QColor &ink)
{
    QPainterPath sheets;
    sheets.moveTo(16, 4);
    sheets.lineTo(28, 10);
    sheets.lineTo(16, 16);
    sheets.lineTo(4, 10);
    sheets.closeSubpath();
    for (int y : {16, 22}) {
        sheets.moveTo(4, y);
        sheets.lineTo(16, y + 6);
        sheets.lineTo(28, y);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(sheets);
}

// Two overlapping sheets, the moved one filled, and an arrow up or down beside them; `toEnd` puts
// a bar at the arrow's tip (all the way to the front or back).
IconBuilder layerMoveIcon(bool up, bool toEnd)
{
    return [up, toEnd](QPainter &painter, const QColor &ink) {
        const QRectF back(3, 5, 11, 11);
        const QRectF front(8, 13, 11, 11);
        if (up) {
            strokeIcon(painter, ink, box(back.x(), back.y(), back.width(), back.height()));
            clearArea(painter, front.adjusted(-1, -1, 1, 1));
            painter.fillRect(front.adjusted(-1, -1, 1, 1), ink);
        } else {
            painter.fillRect(back.adjusted(-1, -1, 1, 1), ink);
            clearArea(painter, front.adjusted(-3, -3, 3, 3));
            strokeIcon(painter, ink, box(front.x(), front.y(), front.width(), front.height()));
        }
        // The arrow is drawn pointing up and mirrored to point down.
        if (!up) {
            painter.translate(0, iconSide);
            painter.scale(1, -1);
        }
        QPainterPath arrow;
        arrow.moveTo(25, 8);
        arrow.lineTo(25, 29);
        arrow.moveTo(19.5, 13.5);
        arrow.lineTo(25, 8);
        arrow.lineTo(30.5, 13.5);
        painter.setRenderHint(QPainter::Antialiasing);
        strokeIcon(painter, ink, arrow);
        if (toEnd)
            painter.fillRect(QRectF(19, 3, 12, 2), ink);
    };
}

void drawGearIcon(QPainter &painter, const QColor &ink)
{
    const QPointF centre(16, 16);
    QPainterPath gear;
    gear.addEllipse(centre, 9, 9);
    for (int i = 0; i < 8; ++i) {
        QTransform turn;
        turn.translate(centre.x(), centre.y());
        turn.rotate(45.0 * i);
        QPainterPath tooth;
        tooth.addRect(QRectF(-2.5, -13, 5, 6));
        gear = gear.united(turn.map(tooth));
    }
    QPainterPath hole;
    hole.addEllipse(centre, 3.5, 3.5);
    painter.setRenderHint(QPainter::Antialiasing);
    strokeIcon(painter, ink, gear.simplified());
    strokeIcon(painter, ink, hole);
}

void drawAdaptWindowIcon(QPainter &painter, const QColor &ink)
{
    // One corner bracket, mirrored into the other three corners.
    for (int corner = 0; corner < 4; ++corner) {
        QPainterPath bracket;
        const double x = corner % 2 == 0 ? 5 : 27, y = corner < 2 ? 5 : 27;
        const double dx = corner % 2 == 0 ? 7 : -7, dy = corner < 2 ? 7 : -7;
        bracket.moveTo(x, y + dy);
        bracket.lineTo(x, y);
        bracket.lineTo(x + dx, y);
        strokeIcon(painter, ink, bracket);
    }
}

// Writes `name`.png and, for a row that can be greyed, `name`_dis.png in the lighter grey.
void saveIcon(const QString &name, const IconBuilder &draw, bool greyed = false)
{
    const auto one = [&draw](const QString &file, QRgb ink) {
        write(drawn(iconSide, [&](QPainter &painter) { draw(painter, QColor::fromRgba(ink)); }),
              file + QStringLiteral(".png"));
    };
    one(name, iconInk);
    if (greyed)
        one(name + QStringLiteral("_dis"), greyedInk);
}

void saveMenuIcons()
{
    saveIcon(QStringLiteral("menu_copy"), drawCopyIcon);
    saveIcon(QStringLiteral("menu_cut"), drawCutIcon);
    saveIcon(QStringLiteral("menu_paste"), drawPasteIcon, true);
    saveIcon(QStringLiteral("menu_select_all"), drawSelectAllIcon, true);
    saveIcon(QStringLiteral("menu_lock"), [](QPainter &p, const QColor &ink) { drawPadlock(p, ink, false); });
    saveIcon(QStringLiteral("menu_unlock"), [](QPainter &p, const QColor &ink) { drawPadlock(p, ink, true); });
    // The align submenu's own row shows the first of its rows.
    saveIcon(QStringLiteral("menu_align"), drawAlignLeftIcon);
    saveIcon(QStringLiteral("menu_align_left"), drawAlignLeftIcon);
    saveIcon(QStringLiteral("menu_align_top"), reflected(drawAlignLeftIcon, true, false, false));
    saveIcon(QStringLiteral("menu_align_right"), reflected(drawAlignLeftIcon, false, true, false));
    saveIcon(QStringLiteral("menu_align_bottom"), reflected(drawAlignLeftIcon, true, false, true));
    // Centred horizontally: the bars share one vertical middle line; "w" is the vertical case.
    saveIcon(QStringLiteral("menu_align_h_center"), drawAlignCentreIcon);
    saveIcon(QStringLiteral("menu_align_w_center"), reflected(drawAlignCentreIcon, true, false, false));
    saveIcon(QStringLiteral("menu_align_distribute_hor"), drawDistributeIcon, true);
    saveIcon(QStringLiteral("menu_align_distribute_ver"), reflected(drawDistributeIcon, true, false, false), true);
    saveIcon(QStringLiteral("menu_layers"), drawLayersIcon, true);
    saveIcon(QStringLiteral("menu_layer_front"), layerMoveIcon(true, true), true);
    saveIcon(QStringLiteral("menu_layer_forward"), layerMoveIcon(true, false), true);
    saveIcon(QStringLiteral("menu_layer_back"), layerMoveIcon(false, true), true);
    saveIcon(QStringLiteral("menu_layer_backward"), layerMoveIcon(false, false), true);
    saveIcon(QStringLiteral("menu_label_set"), drawGearIcon);
    saveIcon(QStringLiteral("menu_adapta_win"), drawAdaptWindowIcon);
}

// ---- font pickers and text panel
// The tick of the font menu's current row (16 pixels) and the text panel's alignment and style
// buttons (20 pixels), drawn at twice their size; a selected button takes the same drawing in the
// editor's blue.
constexpr QRgb selectedInk = 0xFF3370FF;
constexpr int textIconSide = 40;

using InkDrawing = std::function<void(QPainter &painter, const QColor &ink)>;

void saveInked(const QString &name, int side, QRgb ink, const InkDrawing &draw)
{
    write(drawn(side,
                [&](QPainter &painter) {
                    painter.setRenderHint(QPainter::Antialiasing);
                    draw(painter, QColor::fromRgba(ink));
                }),
          name + QStringLiteral(".png"));
}

// The plain picture as `name`, the blue one as `selectedName`.
void saveTextIcon(const QString &name, const QString &selectedName, const InkDrawing &draw)
{
    saveInked(name, textIconSide, iconInk, draw);
    saveInked(selectedName, textIconSide, selectedInk, draw);
}

void drawTick(QPainter &painter, const QColor &ink)
{
    QPainterPath tick;
    tick.moveTo(6, 16.5);
    tick.lineTo(13, 23.5);
    tick.lineTo(26, 9.5);
    painter.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(tick);
}

// Four text lines 4 pixels thick; the short ones sit against the left, the middle or the right,
// or every line is full for justified text.
InkDrawing alignmentIcon(Qt::Alignment side)
{
    return [side](QPainter &painter, const QColor &ink) {
        const double full = 28, shortLine = 18, left = 6;
        for (int i = 0; i < 4; ++i) {
            const bool isShort = side != Qt::AlignJustify && i % 2 == 1;
            const double width = isShort ? shortLine : full;
            double x = left;
            if (isShort && side == Qt::AlignHCenter)
                x = left + (full - width) / 2;
            else if (isShort && side == Qt::AlignRight)
                x = left + full - width;
            painter.fillRect(QRectF(x, 7 + i * 8, width, 4), ink);
        }
    };
}

// A letter in a bold sans face filling the picture's middle, drawn as a path so that it takes the
// ink alone.
void drawLetter(QPainter &painter, const QColor &ink, QChar letter, bool italic, const QRectF &box)
{
    QFont face(QStringLiteral("DejaVu Sans"));
    face.setPixelSize(26);
    face.setWeight(QFont::Bold);
    face.setItalic(italic);
    QPainterPath glyph;
    glyph.addText(0, 0, face, QString(letter));
    const QRectF bounds = glyph.boundingRect();
    glyph.translate(box.center() - bounds.center());
    painter.fillPath(glyph, ink);
}

InkDrawing letterIcon(QChar letter, bool italic)
{
    return [letter, italic](QPainter &painter, const QColor &ink) {
        drawLetter(painter, ink, letter, italic, QRectF(0, 0, textIconSide, textIconSide));
    };
}

void drawUnderlineIcon(QPainter &painter, const QColor &ink)
{
    drawLetter(painter, ink, QLatin1Char('U'), false, QRectF(0, 0, textIconSide, 34));
    painter.fillRect(QRectF(9, 33, 22, 3), ink);
}

void drawStrikeIcon(QPainter &painter, const QColor &ink)
{
    drawLetter(painter, ink, QLatin1Char('S'), false, QRectF(0, 0, textIconSide, textIconSide));
    painter.fillRect(QRectF(7, 19, 26, 3), ink);
}

// Reversed text: a light letter cut out of a filled box.
void drawReverseIcon(QPainter &painter, const QColor &ink)
{
    QPainterPath plate;
    plate.addRoundedRect(QRectF(5, 5, 30, 30), 4, 4);
    painter.fillPath(plate, ink);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    drawLetter(painter, Qt::black, QLatin1Char('A'), false, QRectF(5, 5, 30, 30));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void saveTextPanelIcons()
{
    saveInked(QStringLiteral("ic_list_selected"), iconSide, selectedInk, drawTick);
    // The left button's selected picture is named without its last letter.
    saveTextIcon(QStringLiteral("ic_align_left"), QStringLiteral("ic_align_left_selecte"), alignmentIcon(Qt::AlignLeft));
    saveTextIcon(QStringLiteral("ic_align_center"), QStringLiteral("ic_align_center_selected"),
                 alignmentIcon(Qt::AlignHCenter));
    saveTextIcon(QStringLiteral("ic_align_right"), QStringLiteral("ic_align_right_selected"),
                 alignmentIcon(Qt::AlignRight));
    saveTextIcon(QStringLiteral("ic_align_divider"), QStringLiteral("ic_align_divider_selected"),
                 alignmentIcon(Qt::AlignJustify));
    saveTextIcon(QStringLiteral("ic_font_bold"), QStringLiteral("ic_font_bold_selected"),
                 letterIcon(QLatin1Char('B'), false));
    saveTextIcon(QStringLiteral("ic_font_italic"), QStringLiteral("ic_font_italic_selected"),
                 letterIcon(QLatin1Char('I'), true));
    saveTextIcon(QStringLiteral("ic_font_under"), QStringLiteral("ic_font_under_selected"), drawUnderlineIcon);
    saveTextIcon(QStringLiteral("ic_font_del"), QStringLiteral("ic_font_del_selected"), drawStrikeIcon);
    saveTextIcon(QStringLiteral("ic_font_revert"), QStringLiteral("ic_font_revert_selected"), drawReverseIcon);
}

// ---- property panel pictures
// The property panels' line types: a horizontal line across a 48 by 16 picture drawn at twice that
// size, solid or in the dash pattern of its type (lengths in line widths, as QPen counts them).
void saveLineTypes()
{
    const QList<QList<qreal>> patterns = {
        {}, {3, 2}, {1, 1.5}, {4, 1.5, 1, 1.5}, {4, 1.5, 1, 1.5, 1, 1.5},
    };
    for (int index = 0; index < patterns.size(); ++index) {
        QImage image(96, 32, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QPen pen(QColor::fromRgba(iconInk), 4, Qt::SolidLine, Qt::FlatCap);
        if (!patterns[index].isEmpty())
            pen.setDashPattern(patterns[index]);
        painter.setPen(pen);
        painter.drawLine(QPointF(0, 16), QPointF(96, 16));
        painter.end();
        write(image, QStringLiteral("line_type_%1.png").arg(index));
    }
}

// The image panel's crop button: two crossing corner brackets, 12 pixels drawn at twice that, grey
// and in the accent colour for the pointer over it.
void saveCropIcons()
{
    const auto one = [](const QString &name, QRgb ink) {
        QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor::fromRgba(ink), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        QPainterPath brackets;
        brackets.moveTo(6, 2);
        brackets.lineTo(6, 18);
        brackets.lineTo(22, 18);
        brackets.moveTo(2, 6);
        brackets.lineTo(18, 6);
        brackets.lineTo(18, 22);
        painter.drawPath(brackets);
        painter.end();
        write(image, name);
    };
    one(QStringLiteral("ic_edit_tailor.png"), 0xFFA5A5A5);
    one(QStringLiteral("ic_edit_tailor_hover.png"), 0xFF3370FF);
}

// ---- date and time panel: the "Live update" check box
// 13 pixels shown, drawn at 26 so that the box stays sharp on a doubled screen: a rounded square
// with a grey edge, the accent edge under the pointer, and filled with the accent and a white tick
// when selected.
constexpr int checkSide = 26;
constexpr QRgb checkEdge = 0xFFCCCCCC;
constexpr QRgb checkAccent = 0xFF3370FF;

void saveCheckBox(const QString &name, QRgb edge, bool selected)
{
    QImage image(checkSide, checkSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF square(1, 1, checkSide - 2, checkSide - 2);
    painter.setPen(QPen(QColor::fromRgba(edge), 2));
    painter.setBrush(selected ? QColor::fromRgba(checkAccent) : QColor(Qt::white));
    painter.drawRoundedRect(square, 4, 4);
    if (selected) {
        QPainterPath tick;
        tick.moveTo(6.5, 13.5);
        tick.lineTo(11, 18);
        tick.lineTo(19.5, 8.5);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(tick);
    }
    painter.end();
    write(image, name);
}

void saveCheckBoxes()
{
    saveCheckBox(QStringLiteral("ic_checkbox_default.png"), checkEdge, false);
    saveCheckBox(QStringLiteral("ic_checkbox_hover.png"), checkAccent, false);
    saveCheckBox(QStringLiteral("ic_checkbox_selected.png"), checkAccent, true);
}

} // namespace

// ---- main tool bar, file menu and label settings panel
// The main tool bar's icons are shown at 24 pixels and drawn at twice that; they are the menu's
// 32-pixel drawings scaled by 1.5, so their strokes are 3 pixels here and 1.5 on the bar. The
// file menu's and the label settings panel's small pictures are 16 pixels, drawn at 32.
namespace {

constexpr int barIconSide = 48;

// A sheet with its top right corner folded down.
QPainterPath sheetWithFold()
{
    QPainterPath sheet;
    sheet.moveTo(7, 3);
    sheet.lineTo(19, 3);
    sheet.lineTo(25, 9);
    sheet.lineTo(25, 29);
    sheet.lineTo(7, 29);
    sheet.closeSubpath();
    sheet.moveTo(19, 3);
    sheet.lineTo(19, 9);
    sheet.lineTo(25, 9);
    return sheet;
}

// The folded sheet with `marks` on it.
IconBuilder sheetIcon(const QPainterPath &marks)
{
    return [marks](QPainter &painter, const QColor &ink) {
        strokeIcon(painter, ink, sheetWithFold());
        strokeIcon(painter, ink, marks);
    };
}

QPainterPath textLines()
{
    QPainterPath lines;
    for (int y : {15, 20, 25}) {
        lines.moveTo(11, y);
        lines.lineTo(21, y);
    }
    return lines;
}

QPainterPath plusSign()
{
    QPainterPath plus;
    plus.moveTo(16, 13);
    plus.lineTo(16, 25);
    plus.moveTo(10, 19);
    plus.lineTo(22, 19);
    return plus;
}

void drawFolderIcon(QPainter &painter, const QColor &ink)
{
    QPainterPath folder;
    folder.moveTo(3, 7);
    folder.lineTo(12, 7);
    folder.lineTo(15, 10);
    folder.lineTo(29, 10);
    folder.lineTo(29, 26);
    folder.lineTo(3, 26);
    folder.closeSubpath();
    folder.moveTo(3, 14);
    folder.lineTo(29, 14);
    strokeIcon(painter, ink, folder);
}

void drawSaveIcon(QPainter &painter, const QColor &ink)
{
    QPainterPath disk;
    disk.moveTo(4, 4);
    disk.lineTo(23, 4);
    disk.lineTo(28, 9);
    disk.lineTo(28, 28);
    disk.lineTo(4, 28);
    disk.closeSubpath();
    strokeIcon(painter, ink, disk);
    strokeIcon(painter, ink, box(10, 4, 11, 7));
    strokeIcon(painter, ink, box(9, 17, 14, 11));
}

void drawPrintIcon(QPainter &painter, const QColor &ink)
{
    strokeIcon(painter, ink, box(9, 4, 14, 7));
    QPainterPath body;
    body.moveTo(9, 23);
    body.lineTo(4, 23);
    body.lineTo(4, 11);
    body.lineTo(28, 11);
    body.lineTo(28, 23);
    body.lineTo(23, 23);
    strokeIcon(painter, ink, body);
    strokeIcon(painter, ink, box(9, 18, 14, 10));
    painter.fillRect(QRectF(22, 14, 3, 2), ink);
}

// A hooked arrow turning back to the left; redo is the same drawing mirrored.
void drawUndoIcon(QPainter &painter, const QColor &ink)
{
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath hook;
    hook.moveTo(6, 12);
    hook.lineTo(20, 12);
    hook.arcTo(QRectF(13, 12, 14, 14), 90, -180);
    hook.lineTo(10, 26);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(hook);
    QPainterPath head;
    head.moveTo(11, 7);
    head.lineTo(6, 12);
    head.lineTo(11, 17);
    painter.drawPath(head);
}

void drawTrashIcon(QPainter &painter, const QColor &ink)
{
    QPainterPath can;
    can.moveTo(4, 8);
    can.lineTo(28, 8);
    can.moveTo(12, 8);
    can.lineTo(12, 4);
    can.lineTo(20, 4);
    can.lineTo(20, 8);
    can.moveTo(7, 8);
    can.lineTo(8, 28);
    can.lineTo(24, 28);
    can.lineTo(25, 8);
    for (int x : {13, 19}) {
        can.moveTo(x, 13);
        can.lineTo(x, 23);
    }
    strokeIcon(painter, ink, can);
}

// An upright label and a quarter-circle arrow that turns it on its side.
void drawLabelRotateIcon(QPainter &painter, const QColor &ink)
{
    QPainterPath label;
    label.addRoundedRect(QRectF(4, 11, 13, 18), 2, 2);
    strokeIcon(painter, ink, label);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath turn;
    turn.moveTo(12, 5);
    turn.arcTo(QRectF(6, 5, 20, 20), 90, -90);
    painter.drawPath(turn);
    QPainterPath head;
    head.moveTo(22, 12);
    head.lineTo(26, 16);
    head.lineTo(30, 12);
    painter.drawPath(head);
}

void drawChevronIcon(QPainter &painter, const QColor &ink)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath chevron;
    chevron.moveTo(12, 8);
    chevron.lineTo(20, 16);
    chevron.lineTo(12, 24);
    painter.drawPath(chevron);
}

// A label on its roll: a rounded sheet with two lines of text.
void drawLabelTemplateIcon(QPainter &painter, const QColor &ink)
{
    QPainterPath sheet;
    sheet.addRoundedRect(QRectF(4, 7, 24, 18), 4, 4);
    painter.setRenderHint(QPainter::Antialiasing);
    strokeIcon(painter, ink, sheet);
    painter.fillRect(QRectF(9, 12, 14, 3), ink);
    painter.fillRect(QRectF(9, 18, 9, 3), ink);
}

void drawPlusIcon(QPainter &painter, const QColor &ink)
{
    painter.fillRect(QRectF(14, 5, 4, 22), ink);
    painter.fillRect(QRectF(5, 14, 22, 4), ink);
}

void drawCloseIcon(QPainter &painter, const QColor &ink)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(9, 9), QPointF(23, 23));
    painter.drawLine(QPointF(23, 9), QPointF(9, 23));
}

// Mirrored left to right on top of the painter's own scale (`reflected` replaces the transform).
IconBuilder mirrored(const IconBuilder &draw)
{
    return [draw](QPainter &painter, const QColor &ink) {
        painter.translate(iconSide, 0);
        painter.scale(-1, 1);
        draw(painter, ink);
    };
}

// Writes `name`.png and, for a button that can be disabled, `name`_disable.png in the lighter grey.
void saveBarIcon(const QString &name, const IconBuilder &draw, bool disables = false)
{
    const auto one = [&draw](const QString &file, QRgb ink) {
        const QImage image = drawn(barIconSide, [&](QPainter &painter) {
            painter.scale(double(barIconSide) / iconSide, double(barIconSide) / iconSide);
            draw(painter, QColor::fromRgba(ink));
        });
        write(image, file + QStringLiteral(".png"));
    };
    one(name, iconInk);
    if (disables)
        one(name + QStringLiteral("_disable"), greyedInk);
}

void saveTopBarImages()
{
    saveBarIcon(QStringLiteral("ic_file"), sheetIcon(textLines()));
    saveBarIcon(QStringLiteral("ic_file_add"), sheetIcon(plusSign()));
    saveBarIcon(QStringLiteral("ic_file_open"), drawFolderIcon);
    saveBarIcon(QStringLiteral("ic_file_save"), drawSaveIcon);
    saveBarIcon(QStringLiteral("ic_file_print"), drawPrintIcon);
    saveBarIcon(QStringLiteral("ic_edit_retreat"), drawUndoIcon, true);
    saveBarIcon(QStringLiteral("ic_edit_forward"), mirrored(drawUndoIcon), true);
    saveBarIcon(QStringLiteral("ic_edit_cutting"), drawCutIcon, true);
    saveBarIcon(QStringLiteral("ic_edit_copy"), drawCopyIcon, true);
    saveBarIcon(QStringLiteral("ic_edit_affix"), drawPasteIcon, true);
    saveBarIcon(QStringLiteral("ic_edit_delete"), drawTrashIcon, true);
    saveBarIcon(QStringLiteral("ic_label_setting"), drawGearIcon);
    saveBarIcon(QStringLiteral("ic_label_rotate"), drawLabelRotateIcon);
    saveIcon(QStringLiteral("ic_list_more"), drawChevronIcon);
    saveIcon(QStringLiteral("label_template"), drawLabelTemplateIcon);
    saveIcon(QStringLiteral("ic_label_background_add"), drawPlusIcon);
    saveIcon(QStringLiteral("ic_label_background_delete"), drawCloseIcon);
}

} // namespace

// ---- edit tool bar and insert bar
// The edit tool bar shows its icons at 18 pixels: the context menu's 32-pixel drawings (the same
// alignments, layers and padlock) and the style and turn drawings on the same grid, written on a
// 36-pixel square with a 2-pixel margin so that halving keeps every line one pixel wide. Each has a
// lighter "_disable" form, and the toggles an accent "_selected" form.
// The insert bar shows its icons at 24 pixels above the caption: drawn on a 48-pixel square with
// strokes 3 pixels wide in the menu's grey. Its shape menu takes menu icons.

namespace bars {

constexpr int toolSide = 36;

// The 32-pixel drawing in `ink`, centred on the tool bar's square.
QImage toolImage(const IconBuilder &draw, QRgb ink)
{
    const QImage drawing = drawn(iconSide, [&](QPainter &painter) { draw(painter, QColor::fromRgba(ink)); });
    return drawn(toolSide, [&](QPainter &framed) {
        framed.drawImage(QPoint((toolSide - iconSide) / 2, (toolSide - iconSide) / 2), drawing);
    });
}

// Writes `name`.png, `name`_disable.png and, for a toggle, `name`_selected.png in the accent
// colour (the drawing `selected` when given, else the same).
void saveToolIcon(const QString &name, const IconBuilder &draw, bool toggle = false, const IconBuilder &selected = {})
{
    write(toolImage(draw, iconInk), name + QStringLiteral(".png"));
    write(toolImage(draw, greyedInk), name + QStringLiteral("_disable.png"));
    if (toggle)
        write(toolImage(selected ? selected : draw, selectedInk), name + QStringLiteral("_selected.png"));
}

// The text panel's style drawing (40-pixel grid) at the tool bar's size, so that both show the
// same letters.
IconBuilder textStyleIcon(const IconBuilder &draw)
{
    return [draw](QPainter &painter, const QColor &ink) {
        painter.translate(-(toolSide - iconSide) / 2.0, -(toolSide - iconSide) / 2.0);
        painter.scale(double(toolSide) / textIconSide, double(toolSide) / textIconSide);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter, ink);
    };
}

// A sheet low on the left and an arrow turning clockwise round its top-right corner through
// `sweep` degrees (from the top for a quarter turn, from the sheet's top edge for a half turn),
// its head pointing down at the end; `mirror` turns it the other way.
IconBuilder turnIcon(double sweep, bool mirror)
{
    return [sweep, mirror](QPainter &painter, const QColor &ink) {
        if (mirror) {
            painter.translate(iconSide, 0);
            painter.scale(-1, 1);
        }
        strokeIcon(painter, ink, box(4, 16, 12, 12));
        const QPointF corner(16, 16);
        constexpr double radius = 10;
        const QRectF circle(corner.x() - radius, corner.y() - radius, 2 * radius, 2 * radius);
        QPainterPath arc;
        arc.arcMoveTo(circle, sweep);
        arc.arcTo(circle, sweep, -sweep);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.drawPath(arc);
        QPainterPath head;
        head.moveTo(corner.x() + radius - 4, corner.y() - 3);
        head.lineTo(corner.x() + radius, corner.y() + 1);
        head.lineTo(corner.x() + radius + 4, corner.y() - 3);
        painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawPath(head);
    };
}

void saveEditToolBarIcons()
{
    saveToolIcon(QStringLiteral("ic_style_bold"), textStyleIcon(letterIcon(QLatin1Char('B'), false)), true);
    saveToolIcon(QStringLiteral("ic_style_italic"), textStyleIcon(letterIcon(QLatin1Char('I'), true)), true);
    saveToolIcon(QStringLiteral("ic_style_under"), textStyleIcon(drawUnderlineIcon), true);
    saveToolIcon(QStringLiteral("ic_style_del"), textStyleIcon(drawStrikeIcon), true);
    saveToolIcon(QStringLiteral("ic_style_revert"), textStyleIcon(drawReverseIcon), true);
    saveToolIcon(QStringLiteral("ic_aligning_left"), drawAlignLeftIcon);
    saveToolIcon(QStringLiteral("ic_aligning_top"), reflected(drawAlignLeftIcon, true, false, false));
    saveToolIcon(QStringLiteral("ic_aligning_right"), reflected(drawAlignLeftIcon, false, true, false));
    saveToolIcon(QStringLiteral("ic_aligning_bottom"), reflected(drawAlignLeftIcon, true, false, true));
    saveToolIcon(QStringLiteral("ic_aligning_h_center"), drawAlignCentreIcon);
    saveToolIcon(QStringLiteral("ic_aligning_w_center"), reflected(drawAlignCentreIcon, true, false, false));
    saveToolIcon(QStringLiteral("ic_aligning_distribute_horizontally"), drawDistributeIcon);
    saveToolIcon(QStringLiteral("ic_aligning_distribute_vertically"), reflected(drawDistributeIcon, true, false, false));
    saveToolIcon(QStringLiteral("ic_layer_front"), layerMoveIcon(true, true));
    saveToolIcon(QStringLiteral("ic_layer_forward"), layerMoveIcon(true, false));
    saveToolIcon(QStringLiteral("ic_layer_back"), layerMoveIcon(false, true));
    saveToolIcon(QStringLiteral("ic_layer_backward"), layerMoveIcon(false, false));
    saveToolIcon(QStringLiteral("ic_rotate_clockwise_90"), turnIcon(90, false));
    saveToolIcon(QStringLiteral("ic_rotate_clockwise_180"), turnIcon(180, false));
    saveToolIcon(QStringLiteral("ic_rotate_anticlockwise"), turnIcon(90, true));
    // The unlocked padlock, closed once the element is locked (the toggle's selected form).
    saveToolIcon(
        QStringLiteral("ic_layer_lock"), [](QPainter &p, const QColor &ink) { drawPadlock(p, ink, true); }, true,
        [](QPainter &p, const QColor &ink) { drawPadlock(p, ink, false); });
}

constexpr int tabSide = 48;
constexpr double tabStroke = 3;

void strokeTab(QPainter &painter, const QPainterPath &path, Qt::PenCapStyle cap = Qt::RoundCap)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor::fromRgba(iconInk), tabStroke, Qt::SolidLine, cap, Qt::RoundJoin));
    painter.drawPath(path);
}

QPainterPath roundedBox(const QRectF &rect, double radius = 3)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

void drawTabText(QPainter &painter)
{
    QPainterPath t;
    t.moveTo(11.5, 13.5);
    t.lineTo(11.5, 10.5);
    t.lineTo(36.5, 10.5);
    t.lineTo(36.5, 13.5);
    t.moveTo(24, 10.5);
    t.lineTo(24, 37.5);
    t.moveTo(19, 37.5);
    t.lineTo(29, 37.5);
    strokeTab(painter, t);
}

void drawTabBarcode(QPainter &painter)
{
    // Bars of one and two strokes with one-stroke gaps between corner brackets.
    const QColor ink = QColor::fromRgba(iconInk);
    const int widths[] = {3, 3, 6, 3, 3, 3, 6, 3, 3, 3, 3};
    double x = 12;
    bool bar = true;
    for (int width : widths) {
        if (bar)
            painter.fillRect(QRectF(x, 15, width, 18), ink);
        x += width;
        bar = !bar;
    }
    QPainterPath brackets;
    for (int corner = 0; corner < 4; ++corner) {
        const double cx = corner % 2 == 0 ? 5.5 : 42.5, cy = corner < 2 ? 7.5 : 40.5;
        const double dx = corner % 2 == 0 ? 6 : -6, dy = corner < 2 ? 6 : -6;
        brackets.moveTo(cx, cy + dy);
        brackets.lineTo(cx, cy);
        brackets.lineTo(cx + dx, cy);
    }
    strokeTab(painter, brackets, Qt::SquareCap);
}

void drawTabQr(QPainter &painter)
{
    // Three finder marks (an outline round a block) and a few data modules of 3 pixels.
    const QColor ink = QColor::fromRgba(iconInk);
    QPainterPath rings;
    for (const QPointF &corner : {QPointF(7, 7), QPointF(28, 7), QPointF(7, 28)}) {
        rings.addRect(QRectF(corner + QPointF(1.5, 1.5), QSizeF(10, 10)));
        painter.fillRect(QRectF(corner + QPointF(5, 5), QSizeF(3, 3)), ink);
    }
    strokeTab(painter, rings, Qt::SquareCap);
    const int modules[][2] = {{28, 28}, {34, 28}, {31, 31}, {28, 34}, {37, 34}, {34, 37}, {22, 10}, {22, 16},
                              {10, 22}, {16, 22}, {22, 22}, {22, 34}, {37, 22}};
    for (const auto &m : modules)
        painter.fillRect(QRectF(m[0], m[1], 3, 3), ink);
}

void drawTabSerial(QPainter &painter)
{
    strokeTab(painter, roundedBox(QRectF(5.5, 11.5, 37, 25)));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(17);
    font.setBold(true);
    QPainterPath digits;
    digits.addText(0, 0, font, QStringLiteral("123"));
    digits.translate(QPointF(24, 24) - digits.boundingRect().center());
    painter.fillPath(digits, QColor::fromRgba(iconInk));
}

void drawTabImage(QPainter &painter)
{
    strokeTab(painter, roundedBox(QRectF(5.5, 9.5, 37, 29)));
    QPainterPath hills;
    hills.moveTo(7, 35);
    hills.lineTo(18, 22);
    hills.lineTo(26, 31);
    hills.lineTo(31, 26);
    hills.lineTo(41, 36);
    hills.addEllipse(QPointF(32, 18), 3, 3);
    strokeTab(painter, hills);
}

void drawTabShape(QPainter &painter)
{
    // A square behind a circle, the circle's overlap left open.
    strokeTab(painter, box(6.5, 6.5, 21, 21));
    clearArea(painter, QRectF(17, 17, 27, 27));
    QPainterPath circle;
    circle.addEllipse(QPointF(30, 30), 11.5, 11.5);
    strokeTab(painter, circle);
}

void drawTabMaterial(QPainter &painter)
{
    // A five-pointed star: material pictures are decorations.
    QPainterPath star;
    const QPointF centre(24, 25.5);
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? 19 : 8;
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const QPointF point = centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    strokeTab(painter, star);
}

void drawTabDate(QPainter &painter)
{
    QPainterPath face;
    face.addEllipse(QPointF(24, 24), 17.5, 17.5);
    strokeTab(painter, face);
    QPainterPath hands;
    hands.moveTo(24, 13);
    hands.lineTo(24, 24);
    hands.lineTo(32, 29);
    strokeTab(painter, hands);
}

void drawTabSymbol(QPainter &painter)
{
    // A warning sign: symbols are the signs of safety and handling labels.
    QPainterPath sign;
    sign.moveTo(24, 7);
    sign.lineTo(42.5, 39.5);
    sign.lineTo(5.5, 39.5);
    sign.closeSubpath();
    strokeTab(painter, sign);
    QPainterPath mark;
    mark.moveTo(24, 19);
    mark.lineTo(24, 29);
    strokeTab(painter, mark);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(iconInk));
    painter.drawEllipse(QPointF(24, 34.5), 2, 2);
}

void saveTab(const QString &name, void (*draw)(QPainter &))
{
    write(drawn(tabSide, draw), name + QStringLiteral(".png"));
}

// The mark of a button that opens a menu: a small corner triangle, shown at 8 pixels.
void saveUnfoldMark()
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath corner;
    corner.moveTo(15, 4);
    corner.lineTo(15, 15);
    corner.lineTo(4, 15);
    corner.closeSubpath();
    painter.fillPath(corner, QColor::fromRgba(iconInk));
    painter.end();
    write(image, QStringLiteral("icon_unfold.png"));
}

void drawShapeLineIcon(QPainter &painter, const QColor &ink)
{
    QPainterPath line;
    line.moveTo(6, 26);
    line.lineTo(26, 6);
    painter.setRenderHint(QPainter::Antialiasing);
    strokeIcon(painter, ink, line);
}

void drawShapeRectangleIcon(QPainter &painter, const QColor &ink)
{
    strokeIcon(painter, ink, box(5, 8, 22, 16));
}

void drawShapeOvalIcon(QPainter &painter, const QColor &ink)
{
    QPainterPath oval;
    oval.addEllipse(QPointF(16, 16), 11, 11);
    painter.setRenderHint(QPainter::Antialiasing);
    strokeIcon(painter, ink, oval);
}

void drawShapeTriangleIcon(QPainter &painter, const QColor &ink)
{
    QPainterPath triangle;
    triangle.moveTo(16, 5);
    triangle.lineTo(27, 26);
    triangle.lineTo(5, 26);
    triangle.closeSubpath();
    painter.setRenderHint(QPainter::Antialiasing);
    strokeIcon(painter, ink, triangle);
}

void saveNewNodeBarIcons()
{
    saveTab(QStringLiteral("ic_edit_tab_text"), drawTabText);
    saveTab(QStringLiteral("ic_edit_tab_bar"), drawTabBarcode);
    saveTab(QStringLiteral("ic_edit_tab_qr"), drawTabQr);
    saveTab(QStringLiteral("ic_edit_tab_serial"), drawTabSerial);
    saveTab(QStringLiteral("ic_edit_tab_img"), drawTabImage);
    saveTab(QStringLiteral("ic_edit_tab_shape"), drawTabShape);
    saveTab(QStringLiteral("ic_edit_tab_material"), drawTabMaterial);
    saveTab(QStringLiteral("ic_edit_tab_date"), drawTabDate);
    saveTab(QStringLiteral("ic_edit_tab_symbol"), drawTabSymbol);
    saveUnfoldMark();
    saveIcon(QStringLiteral("ic_edit_tab_shape_line"), drawShapeLineIcon);
    saveIcon(QStringLiteral("ic_edit_tab_shape_rectangle"), drawShapeRectangleIcon);
    saveIcon(QStringLiteral("ic_edit_tab_shape_circular"), drawShapeOvalIcon);
    saveIcon(QStringLiteral("ic_edit_tab_shape_triangle"), drawShapeTriangleIcon);
}

} // namespace bars

namespace {

// ---- zoom bar and status bar
// The zoom bar's 16-pixel buttons at twice their size, in the menu icons' grey: a magnifier with a
// minus on the zoom-out button and with a plus on the zoom-in button (the pictures' names are the
// other way round), and the fit button's corner brackets around the label; the status bar's
// printer drop-down arrow (12 pixels) points up, as its menu opens above it.
IconBuilder magnifierIcon(bool plus)
{
    return [plus](QPainter &painter, const QColor &ink) {
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath glass;
        glass.addEllipse(QPointF(14, 14), 9, 9);
        strokeIcon(painter, ink, glass);
        painter.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(21, 21), QPointF(27.5, 27.5));
        QPainterPath sign;
        sign.moveTo(9.5, 14);
        sign.lineTo(18.5, 14);
        if (plus) {
            sign.moveTo(14, 9.5);
            sign.lineTo(14, 18.5);
        }
        strokeIcon(painter, ink, sign);
    };
}

void drawFitIcon(QPainter &painter, const QColor &ink)
{
    drawAdaptWindowIcon(painter, ink);
    strokeIcon(painter, ink, box(11, 12, 10, 8));
}

void drawDropUpArrow(QPainter &painter, const QColor &ink)
{
    QPainterPath chevron;
    chevron.moveTo(5, 16);
    chevron.lineTo(12, 9);
    chevron.lineTo(19, 16);
    painter.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(chevron);
}

void saveZoomAndStatusIcons()
{
    saveIcon(QStringLiteral("icon_display_zoom_in"), magnifierIcon(false));
    saveIcon(QStringLiteral("icon_display_zoom_out"), magnifierIcon(true));
    saveIcon(QStringLiteral("icon_display_actual"), drawFitIcon);
    saveInked(QStringLiteral("ic_drop_up"), 24, iconInk, drawDropUpArrow);
}

// ---- material picker and barcode panel
// The picker's tab arrows: a chevron in the icon grey, and in the accent colour while the pointer
// is over it. The barcode panel's text position buttons: bars with the text line below, above or
// left out, grey, and in the accent colour while selected.

IconBuilder chevronIcon(bool pointsLeft)
{
    return [pointsLeft](QPainter &painter, const QColor &ink) {
        QPainterPath path;
        const double tip = pointsLeft ? 11 : 21;
        const double back = pointsLeft ? 20 : 12;
        path.moveTo(back, 7);
        path.lineTo(tip, 16);
        path.lineTo(back, 25);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(path);
    };
}

// Bars, and the human-readable text as a row of dots below or above them, or none.
enum class BarcodeTextRow { Below, Above, None };

IconBuilder barcodeTextIcon(BarcodeTextRow row)
{
    return [row](QPainter &painter, const QColor &ink) {
        // Drawn on the 32-pixel grid of the menu icons, shown at 40.
        painter.scale(textIconSide / double(iconSide), textIconSide / double(iconSide));
        const double top = row == BarcodeTextRow::Above ? 12 : 5;
        const double bottom = row == BarcodeTextRow::Below ? 20 : 27;
        const double widths[] = {2, 1, 3, 1, 2, 2, 1, 3, 1, 2};
        double x = 6;
        for (int i = 0; i < 10; ++i) {
            if (i % 2 == 0)
                painter.fillRect(QRectF(x, top, widths[i], bottom - top), ink);
            x += widths[i] + 1;
        }
        if (row == BarcodeTextRow::None)
            return;
        const double y = row == BarcodeTextRow::Below ? 23 : 5;
        for (double dash = 7; dash < 26; dash += 5)
            painter.fillRect(QRectF(dash, y, 3, 3), ink);
    };
}

void saveBarcodePanelIcons()
{
    // 16 pixels at twice their size, the hover picture in the accent colour.
    for (const bool left : {true, false}) {
        const QString name = left ? QStringLiteral("ic_toggle_left") : QStringLiteral("ic_toggle_right");
        saveInked(name, iconSide, iconInk, chevronIcon(left));
        saveInked(name + QStringLiteral("_hover"), iconSide, selectedInk, chevronIcon(left));
    }
    // 20 pixels, as the text panel's buttons.
    saveTextIcon(QStringLiteral("ic_bar_up"), QStringLiteral("ic_bar_up_selected"),
                 barcodeTextIcon(BarcodeTextRow::Below));
    saveTextIcon(QStringLiteral("ic_bar_bottom"), QStringLiteral("ic_bar_bottom_selected"),
                 barcodeTextIcon(BarcodeTextRow::Above));
    saveTextIcon(QStringLiteral("ic_bar_empty"), QStringLiteral("ic_bar_empty_selected"),
                 barcodeTextIcon(BarcodeTextRow::None));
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
    saveMenuIcons();
    // ---- font pickers and text panel
    saveTextPanelIcons();
    saveLineTypes();
    saveCropIcons();
    // ---- main tool bar, file menu and label settings panel
    saveTopBarImages();
    // ---- edit tool bar and insert bar
    bars::saveEditToolBarIcons();
    bars::saveNewNodeBarIcons();
    // ---- date and time panel
    saveCheckBoxes();
    // ---- zoom bar and status bar
    saveZoomAndStatusIcons();
    // ---- material picker and barcode panel
    saveBarcodePanelIcons();
    return 0;
}

