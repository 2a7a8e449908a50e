#pragma once
// A filled, outlined rounded box painted behind a view: the look of clickable areas and frames.

#include <QColor>
#include <QRectF>

class QPainter;

struct BWBoxDecoration
{
    QColor color = Qt::transparent;
    QColor borderColor = Qt::transparent;
    double borderWidth = 0;
    double radius = 0;

    // Paints the box so that its outline lies inside `rect`.
    void paint(QPainter &painter, const QRectF &rect) const;
};

class QWidget;

// Keeps `widget` cut to rounded corners of `radius` whenever it is resized, so that its content
// never spills past a rounded frame.
void clipToRoundedCorners(QWidget *widget, double radius);
