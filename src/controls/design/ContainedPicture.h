#pragma once
// Draws a picture as large as fits inside a box, ratio kept, placed by an alignment: the "contain"
// fit of the kit's image views; the "scale down" fit only ever shrinks a picture larger than its box.

#include <QPixmap>
#include <QRectF>

class QPainter;
class QSvgRenderer;

enum class PictureFit { contain, scaleDown };

QRectF containedRect(QSizeF picture, const QRectF &box, Qt::Alignment alignment, PictureFit fit = PictureFit::contain);
void paintContained(QPainter &painter, const QPixmap &picture, const QRectF &box, Qt::Alignment alignment,
                    PictureFit fit = PictureFit::contain);
void paintContained(QPainter &painter, QSvgRenderer &drawing, const QRectF &box, Qt::Alignment alignment,
                    PictureFit fit = PictureFit::contain);
