/*
 * Paints two filled rounded rectangles, the smaller over the larger, and the ring is what remains
 * visible of the first. The layout keeps the child inside the ring by margins of the border's
 * width.
 */
#include "BWCircleBorder.h"

#include "BWBoxDecoration.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

BWCircleBorder::BWCircleBorder(QWidget *child, double borderWidth, double radius, const QColor &borderColor,
                               const QColor &backgroundColor, QWidget *parent)
    : QWidget(parent)
    , _child(child)
    , _borderWidth(borderWidth)
    , _radius(radius)
    , _borderColor(borderColor)
    , _backgroundColor(backgroundColor)
{
    auto *layout = new QVBoxLayout(this);
    // Layout margins are whole pixels while the painting uses the exact width: a border of 1.5
    // gives margins of 2.
    const int inset = qRound(borderWidth);
    layout->setContentsMargins(inset, inset, inset, inset);
    layout->addWidget(child);
    // The child is cut to the inner corners so that it never covers the ring.
    clipToRoundedCorners(child, std::max(0.0, radius - borderWidth));
}

void BWCircleBorder::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QPainterPath outer;
    outer.addRoundedRect(rect(), _radius, _radius);
    painter.fillPath(outer, _borderColor);
    // Taking the border off the radius keeps the ring equally thick round the corners: 20 with a
    // border of 2 gives 18. A border wider than the radius gives square inner corners.
    const double innerRadius = std::max(0.0, _radius - _borderWidth);
    QPainterPath inner;
    inner.addRoundedRect(QRectF(rect()).adjusted(_borderWidth, _borderWidth, -_borderWidth, -_borderWidth),
                         innerRadius, innerRadius);
    // The ring colour lies under the whole area, so it shows through a translucent background.
    painter.fillPath(inner, _backgroundColor);
}
