/*
 * Fills an upright line one pixel wide and leaves the margins around it unpainted.
 */
#include "LabelDivider.h"

#include <QPainter>

LabelDivider::LabelDivider(int height, QColor color, QMargins margin, QWidget *parent)
    : QWidget(parent)
    , _color(color)
    , _margin(margin)
{
    // The margins add to the size: height 36 with 4 above and below makes 44.
    setFixedSize(1 + margin.left() + margin.right(), height + margin.top() + margin.bottom());
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LabelDivider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect().marginsRemoved(_margin), _color);
}
