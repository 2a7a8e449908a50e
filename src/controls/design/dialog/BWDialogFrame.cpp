#include "BWDialogFrame.h"

#include "design/BWBoxDecoration.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

BWDialogFrame::BWDialogFrame(QWidget *content, Look look, QWidget *parent)
    : QWidget(parent)
    , _content(content)
    , _look(look)
{
    auto *layout = new QVBoxLayout(this);
    // Room around the box for the shadow to fall into.
    const int m = margin();
    layout->setContentsMargins(m, m, m, m);
    layout->addWidget(content);
    clipToRoundedCorners(content, look.radius);
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(look.shadowBlur * 2);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor::fromRgba(shadowColor));
    setGraphicsEffect(shadow);
}

int BWDialogFrame::margin() const
{
    return int(std::ceil(_look.shadowBlur * 2 + _look.shadowSpread));
}

void BWDialogFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF box = _content->geometry();
    if (_look.shadowSpread > 0) {
        const double s = _look.shadowSpread;
        painter.setBrush(QColor::fromRgba(shadowColor));
        painter.drawRoundedRect(box.adjusted(-s, -s, s, s), _look.radius + s, _look.radius + s);
    }
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(box, _look.radius, _look.radius);
}
