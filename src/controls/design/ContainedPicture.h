#pragma once
// Draws a picture as large as fits inside a box, ratio kept, placed by an alignment: the "contain"
// fit of the kit's image views.

#include <QPixmap>
#include <QRectF>

class QPainter;
class QSvgRenderer;

QRectF containedRect(QSizeF picture, const QRectF &box, Qt::Alignment alignment);
void paintContained(QPainter &painter, const QPixmap &picture, const QRectF &box, Qt::Alignment alignment);
void paintContained(QPainter &painter, QSvgRenderer &drawing, const QRectF &box, Qt::Alignment alignment);
