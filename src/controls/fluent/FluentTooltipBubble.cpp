/*
 * Builds a tooltip out of two nested widgets: an outer transparent one that leaves room for the
 * shadow, and an inner box that paints the fill and holds the label. The constructor sets both up
 * and places them. The event filter repeats the placement whenever the overlay is resized. Opacity
 * starts at 0, so nothing shows until setOpacity raises it.
 */
#include "FluentTooltipBubble.h"

#include "FluentTooltip.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The bubble's box, painted with its decoration's fill and corners.
class BubbleBox : public QWidget
{
public:
    BubbleBox(const FluentTooltipDecoration &decoration, QWidget *parent)
        : QWidget(parent)
        , _decoration(decoration)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(_decoration.fill);
        painter.drawRoundedRect(QRectF(rect()), _decoration.radius, _decoration.radius);
    }

private:
    FluentTooltipDecoration _decoration;
};

} // namespace

// The optionals read here are dereferenced without a check, so `settings` has to come out of
// FluentTooltipSettings::resolve, which sets every field.
TooltipBubble::TooltipBubble(const QString &message, const FluentTooltipSettings &settings, QPointF target,
                             QWidget *overlay)
    : QWidget(overlay)
    , _target(target)
    , _preferBelow(*settings.preferBelow)
    , _box(new BubbleBox(*settings.decoration, this))
    , _label(new QLabel(message))
    , _opacity(new QGraphicsOpacityEffect(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // With the default decoration, a blur of 10 and an offset of (1, 1), the room comes to ceil(10
    // + 1) = 11 pixels on each side.
    const FluentTooltipDecoration decoration = *settings.decoration;
    // Room around the box for its shadow.
    _room = int(std::ceil(decoration.shadowBlur
                          + std::max(std::abs(decoration.shadowOffset.x()), std::abs(decoration.shadowOffset.y()))));
    auto *layout = new QVBoxLayout(_box);
    layout->setContentsMargins(*settings.padding);
    // Plain text keeps a message that contains markup characters from being rendered as rich text.
    _label->setTextFormat(Qt::PlainText);
    _label->setAlignment(Qt::AlignCenter);
    settings.textStyle->applyTo(_label);
    layout->addWidget(_label);
    auto *shadow = new QGraphicsDropShadowEffect(_box);
    shadow->setColor(decoration.shadowColor);
    shadow->setOffset(decoration.shadowOffset);
    shadow->setBlurRadius(decoration.shadowBlur);
    _box->setGraphicsEffect(shadow);
    _opacity->setOpacity(0);
    // A widget carries one graphics effect at a time, so the fade sits on the bubble and the
    // shadow on the box inside it.
    setGraphicsEffect(_opacity);
    overlay->installEventFilter(this);
    place();
}

void TooltipBubble::setOpacity(double opacity)
{
    _opacity->setOpacity(opacity);
}

void TooltipBubble::place()
{
    const QSize size = _box->sizeHint();
    const QPointF corner = placeTooltip(parentWidget()->size(), size, _target, _preferBelow,
                                        FluentTooltip::verticalOffset, FluentTooltip::screenMargin);
    const QPoint at(qRound(corner.x()), qRound(corner.y()));
    // The widget grows by the room and the box moves in by the same amount, so the box lands on
    // the computed corner. With corner (50, 60), size 100x30 and room 11, the widget is at (39,
    // 49) with size 122x52.
    setGeometry(QRect(at, size).marginsAdded(QMargins(_room, _room, _room, _room)));
    _box->setGeometry(QRect(QPoint(_room, _room), size));
}

bool TooltipBubble::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}
