/*
 * Draws a row of label cells with measure lines from the last preview handed to setPreview(). The
 * geometry builds up in steps: the static cellSize() sizes one cell, frameRect() centres the row
 * together with its measures, and cellRects() places the cells inside that frame. paintEvent()
 * derives it anew at each paint, so nothing needs invalidating but the picture. takePicture()
 * decodes or fetches that and remembers its source, so repeated previews with the same background
 * cost no reload.
 */
#include "TemplateCustomRightBar.h"

#include "UnitUtil.h"
#include "design/BWPalette.h"
#include "design/ImageFetcher.h"
#include "theme/AppTheme.h"
#include "utils/CvUtils.h"

#include <QCryptographicHash>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr QRgb panelGrey = 0xFFF5F6F7;
constexpr QRgb frameGrey = 0xFFE9EAEC;
constexpr int measureGap = 5;
constexpr int tick = 11;
constexpr int topHeight = 16 + tick;

// The room the cells may share: the panel less the measures and the gaps between the cells.
double sharedWidth(int columns)
{
    // With two columns this gives 360 - (100 + 6) = 254 pixels. The 100 covers the frame's two
    // sides (28), the side measure (30) and its gap (5), which leaves 37 as margin.
    return TemplateCustomRightBar::barWidth - (100 + (columns - 1) * TemplateCustomRightBar::cellGap);
}

} // namespace

QSizeF TemplateCustomRightBar::cellSize(int shape, int columns, double width, double height)
{
    const double room = sharedWidth(columns);
    if (shape == 1) {
        if (columns < 2)
            return {240, 240};
        const double side = std::floor(room / columns);
        return {side, side};
    }
    const QSizeF fitted = AppLimit::fitMaxSize(QSizeF(width, height));
    // Returning here keeps a zero or negative length out of the division below.
    if (width <= 0 || height <= 0)
        return fitted;
    const double ratio = width / height;
    QSizeF cell;
    if (columns < 2) {
        cell = QSizeF(fitted.width(), fitted.width() / ratio);
    } else {
        // Two labels of 40 by 30 start at 127 wide and 127 / (4 / 3) = 95.25 high; the cap below
        // may shrink that.
        cell = QSizeF(room / columns, room / columns / ratio);
        // A tall label keeps its full height when that many cells still fit side by side.
        if (ratio < 1 && fitted.height() * ratio * columns <= room)
            cell = QSizeF(fitted.height() * ratio, fitted.height());
    }
    // The height limit wins over the width: the cell shrinks in both directions and keeps its
    // ratio.
    if (cell.height() > fitted.height())
        cell = QSizeF(fitted.height() * ratio, fitted.height());
    return cell;
}

TemplateCustomRightBar::TemplateCustomRightBar(QWidget *parent)
    : QWidget(parent)
{
    setFixedWidth(barWidth);
}

void TemplateCustomRightBar::setPreview(const TemplateCustomPreview &preview)
{
    _preview = preview;
    takePicture();
    update();
}

void TemplateCustomRightBar::takePicture()
{
    const QByteArray &bytes = _preview.backgroundData;
    const QString &background = _preview.background;
    // Bytes are identified by their hash, so a new picture is noticed even under an unchanged
    // path.
    const QString source = !bytes.isEmpty()
                               ? QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex())
                               : background;
    if (source == _pictureSource)
        return;
    // Set before the fetch starts, because the answer compares against it to tell whether it is
    // still wanted.
    _pictureSource = source;
    _picture = QPixmap();
    if (!bytes.isEmpty()) {
        _picture.loadFromData(bytes);
        return;
    }
    // A path without its bytes came from outside the application (a specification): only an
    // address is fetched, a local path is not read.
    if (!CvUtils::isUrl(background))
        return;
    ImageFetcher::fetch(QUrl(background), this, [this, background](std::optional<QByteArray> fetched) {
        // A late answer for a background replaced in the meantime is dropped, and a failed fetch
        // leaves the picture empty.
        if (!fetched || _pictureSource != background)
            return;
        _picture.loadFromData(*fetched);
        update();
    });
}

QSizeF TemplateCustomRightBar::cellSize() const
{
    return cellSize(_preview.shape, _preview.columns, _preview.width, _preview.height);
}

QRectF TemplateCustomRightBar::frameRect() const
{
    const QSizeF cell = cellSize();
    const int columns = std::max(_preview.columns, 0);
    // Two cells of 127 make 254 + 6 + 28 = 288; with the side measure that is 323, which leaves
    // 18.5 pixels on either side of a 360 pixel panel.
    const double rowWidth = columns * cell.width() + std::max(columns - 1, 0) * cellGap + 2 * frameWidth;
    const double rowHeight = cell.height() + 2 * frameWidth;
    const double contentWidth = sideWidth + measureGap + rowWidth;
    const double contentHeight = topHeight + measureGap + rowHeight;
    const QPointF origin((width() - contentWidth) / 2, (height() - contentHeight) / 2);
    return {origin + QPointF(sideWidth + measureGap, topHeight + measureGap), QSizeF(rowWidth, rowHeight)};
}

QList<QRectF> TemplateCustomRightBar::cellRects() const
{
    const QSizeF cell = cellSize();
    const QRectF frame = frameRect();
    QList<QRectF> cells;
    // A column count of zero or less yields an empty list; paintEvent() then starts the measure
    // where the first cell would stand.
    for (int index = 0; index < _preview.columns; ++index)
        cells << QRectF(frame.topLeft() + QPointF(frameWidth + index * (cell.width() + cellGap), frameWidth), cell);
    return cells;
}

QString TemplateCustomRightBar::topText() const
{
    return (_preview.shape == 1 ? _preview.diameterText : _preview.widthText) + UnitUtil::localName();
}

QString TemplateCustomRightBar::sideText() const
{
    return (_preview.shape == 1 ? _preview.diameterText : _preview.heightText) + UnitUtil::localName();
}

void TemplateCustomRightBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(panelGrey));
    painter.drawRoundedRect(QRectF(rect()), 8, 8);

    const QList<QRectF> cells = cellRects();
    const QRectF frame = frameRect();
    const bool circle = _preview.shape == 1;
    const QSizeF cell = cellSize();
    const QColor measure = QColor::fromRgba(BWPalette::primary);
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);

    // The measure above the first cell and the one beside it.
    const double firstLeft = cells.isEmpty() ? frame.left() + frameWidth : cells.first().left();
    const double cellTop = frame.top() + frameWidth;
    const QRectF top(firstLeft, frame.top() - measureGap - topHeight, cell.width(), topHeight);
    painter.setPen(measure);
    // The text box reaches 40 pixels past the cell on both sides, so the text of a narrow cell
    // still has room.
    painter.drawText(QRectF(top.left() - 40, top.top(), top.width() + 80, 16), Qt::AlignCenter, topText());
    painter.setPen(QPen(measure, 1));
    const double bracketY = top.bottom() - tick / 2.0;
    painter.drawLine(QPointF(top.left(), top.bottom() - tick), QPointF(top.left(), top.bottom()));
    painter.drawLine(QPointF(top.right(), top.bottom() - tick), QPointF(top.right(), top.bottom()));
    painter.drawLine(QPointF(top.left(), bracketY), QPointF(top.right(), bracketY));

    const QRectF side(frame.left() - measureGap - sideWidth, cellTop, sideWidth, cell.height());
    painter.drawLine(QPointF(side.right() - tick, side.top()), QPointF(side.right(), side.top()));
    painter.drawLine(QPointF(side.right() - tick, side.bottom()), QPointF(side.right(), side.bottom()));
    painter.drawLine(QPointF(side.right() - tick / 2.0, side.top()), QPointF(side.right() - tick / 2.0, side.bottom()));
    painter.save();
    // After the turn by 90 degrees x runs down the panel, so the box is as long as the cell is
    // high and the text reads from top to bottom.
    painter.translate(side.left() + 8, side.center().y());
    painter.rotate(90);
    painter.setPen(measure);
    painter.drawText(QRectF(-side.height() / 2 - 40, -8, side.height() + 80, 16), Qt::AlignCenter, sideText());
    painter.restore();

    // The frame around the row of cells, then each cell clipped to its shape.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(frameGrey));
    painter.drawRoundedRect(frame, circle ? 4 : 8, circle ? 4 : 8);
    // Between the cells the panel shows, so white discs stand out.
    painter.setBrush(QColor::fromRgba(panelGrey));
    painter.drawRect(frame.adjusted(frameWidth, frameWidth, -frameWidth, -frameWidth));
    const QColor fill = colorHex(_preview.color);
    for (const QRectF &box : cells) {
        QPainterPath clip;
        // Circle cells are square, so half the width as radius rounds the box into a full disc.
        const double radius = circle ? box.width() / 2 : 4;
        clip.addRoundedRect(box, radius, radius);
        painter.save();
        painter.setClipPath(clip);
        painter.fillRect(box, fill);
        if (!_picture.isNull()) {
            // The picture is fitted, not cropped: 200 by 100 in a 127 pixel square becomes 127 by
            // 63.5, with the fill colour showing above and below.
            const QSizeF fitted = QSizeF(_picture.size()).scaled(box.size(), Qt::KeepAspectRatio);
            const QRectF target(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
            painter.drawPixmap(target, _picture, QRectF(_picture.rect()));
        }
        painter.restore();
    }
}
