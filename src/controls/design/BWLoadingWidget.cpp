/*
 * Centres a progress ring and an optional message over a box that the widget paints itself.
 */
#include "BWLoadingWidget.h"

#include "BWBoxDecoration.h"
#include "BWPalette.h"
#include "BWProgressRing.h"
#include "BWTextStyle.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

BWLoadingWidget::BWLoadingWidget(const QString &message, QWidget *parent)
    : QWidget(parent)
    , _spinnerSize(message.isEmpty() ? 50 : 40)
{
    // Margins of 15 leave 80 by 80 inside, so under a ring of 40 and the gap of 15 there are 25
    // left for the message's height.
    setMinimumSize(110, 110);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(15, 15, 15, 15);
    column->setSpacing(15);
    column->addStretch();
    column->addWidget(new BWProgressRing(_spinnerSize, Qt::white, 3, this), 0, Qt::AlignHCenter);
    if (!message.isEmpty()) {
        _message = plainLabel(message, BWTextStyle{15, QFont::Normal, Qt::white}, this);
        column->addWidget(_message, 0, Qt::AlignHCenter);
    }
    column->addStretch();
}

void BWLoadingWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor box = BWPalette::color(BWPalette::overlayBox);
    // Child widgets are painted after their parent, so the ring and the message lie on top.
    BWBoxDecoration{box, Qt::transparent, 0, BWPalette::overlayRadius}.paint(painter, rect());
}
