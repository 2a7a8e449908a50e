/*
 * Paints a rounded box with an outline and, separately, keeps a widget masked to rounded corners.
 * The masking is done by a small event filter that computes the mask anew at each resize.
 */
#include "BWBoxDecoration.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

void BWBoxDecoration::paint(QPainter &painter, const QRectF &rect) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so half its width would fall outside: a border of 2 moves the
    // path in by 1.
    const double inset = borderWidth / 2;
    const QRectF box = rect.adjusted(inset, inset, -inset, -inset);
    painter.setPen(borderWidth > 0 ? QPen(borderColor, borderWidth) : QPen(Qt::NoPen));
    painter.setBrush(color);
    painter.drawRoundedRect(box, radius, radius);
    painter.restore();
}

namespace {

class RoundedClip : public QObject
{
public:
    RoundedClip(QWidget *widget, double radius)
        : QObject(widget)
        , _radius(radius)
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            auto *widget = static_cast<QWidget *>(watched);
            QPainterPath corners;
            corners.addRoundedRect(QRectF(QPointF(0, 0), widget->size()), _radius, _radius);
            // The mask is made of whole pixels, so the cut corners are not antialiased.
            widget->setMask(QRegion(corners.toFillPolygon().toPolygon()));
        }
        return false;
    }

private:
    double _radius;
};

} // namespace

void clipToRoundedCorners(QWidget *widget, double radius)
{
    // The widget is the filter's parent and deletes it. The mask first appears with the next
    // resize event.
    new RoundedClip(widget, radius);
}
