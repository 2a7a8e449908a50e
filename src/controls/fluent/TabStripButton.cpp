/*
 * Draws the tab strip's small buttons from vector paths scaled by the icon size, so no image
 * assets are needed. QAbstractButton handles pressing and clicking; this class adds hover
 * tracking, a settable icon colour and the tooltip rule. Changes of colour or hover only store
 * state and request a repaint, and paintEvent combines them with the enabled and pressed states.
 */
#include "TabStripButton.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

TabStripButton::TabStripButton(Icon icon, int iconSize, const QString &label, QWidget *parent)
    : QAbstractButton(parent)
    , _icon(icon)
    , _iconSize(iconSize)
    , _label(label)
{
    setFocusPolicy(Qt::NoFocus);
    // Called from the constructor, sizeHint() resolves to this class's own version, not to an
    // override in a subclass.
    setFixedSize(sizeHint());
    setToolTip(label);
    setAccessibleName(label);
}

void TabStripButton::setIconColor(const QColor &color)
{
    _iconColor = color;
    update();
}

// The label is kept in a member so that enabling the button can restore the tooltip. The
// accessible name stays set throughout.
void TabStripButton::changeEvent(QEvent *event)
{
    // A disabled button carries no tooltip.
    if (event->type() == QEvent::EnabledChange)
        setToolTip(isEnabled() ? _label : QString());
    QAbstractButton::changeEvent(event);
}

void TabStripButton::enterEvent(QEnterEvent *event)
{
    _hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TabStripButton::leaveEvent(QEvent *event)
{
    _hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void TabStripButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isEnabled() && (_hovered || isDown())) {
        painter.setPen(Qt::NoPen);
        // Pressed takes precedence over hovered and uses the fainter fill.
        painter.setBrush(QColor::fromRgba(isDown() ? 0x06000000 : 0x09000000));
        painter.drawRoundedRect(QRectF(rect()), 4, 4);
    }
    // A disabled button ignores the colour given to setIconColor, which applies again once it is
    // enabled.
    const QColor color = isEnabled() ? _iconColor : QColor::fromRgba(0x5C000000);
    const double s = _iconSize;
    const QPointF c = QRectF(rect()).center();
    QPainterPath path;
    // Carets are filled triangles, half as wide as they are high, and return from their case. The
    // plus and the cross are pairs of open lines that break out to the stroke at the end.
    switch (_icon) {
    case Icon::caretLeft:
        path.moveTo(c + QPointF(s / 4, -s / 2));
        path.lineTo(c + QPointF(-s / 4, 0));
        path.lineTo(c + QPointF(s / 4, s / 2));
        path.closeSubpath();
        painter.fillPath(path, color);
        return;
    case Icon::caretRight:
        path.moveTo(c + QPointF(-s / 4, -s / 2));
        path.lineTo(c + QPointF(s / 4, 0));
        path.lineTo(c + QPointF(-s / 4, s / 2));
        path.closeSubpath();
        painter.fillPath(path, color);
        return;
    case Icon::add:
        path.moveTo(c + QPointF(0, -s / 2));
        path.lineTo(c + QPointF(0, s / 2));
        path.moveTo(c + QPointF(-s / 2, 0));
        path.lineTo(c + QPointF(s / 2, 0));
        break;
    case Icon::close:
        // The arms reach a third of the icon size each way: at size 16 the cross spans about 10.7
        // pixels, while a plus would span all 16.
        path.moveTo(c + QPointF(-s / 3, -s / 3));
        path.lineTo(c + QPointF(s / 3, s / 3));
        path.moveTo(c + QPointF(s / 3, -s / 3));
        path.lineTo(c + QPointF(-s / 3, s / 3));
        break;
    }
    painter.setPen(QPen(color, 1.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(path);
}
