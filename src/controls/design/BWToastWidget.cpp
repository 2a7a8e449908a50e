/*
 * Shows a message in a wrapping label and paints the rounded box behind it. The label's layout and
 * the painted box are both measured from edgeMargin, so they must change together.
 */
#include "BWToastWidget.h"

#include "BWBoxDecoration.h"
#include "BWPalette.h"
#include "BWTextStyle.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

BWToastWidget::BWToastWidget(const QString &message, QWidget *parent)
    : QWidget(parent)
    , _message(plainLabel(message, BWTextStyle{14, QFont::Normal, Qt::white}, this))
{
    auto *layout = new QVBoxLayout(this);
    // The text stays 20 inside the box: in a toast 300 wide the box is 236 wide and the text gets
    // 196.
    const int inset = edgeMargin + 20;
    layout->setContentsMargins(inset, inset, inset, inset);
    _message->setWordWrap(true);
    layout->addWidget(_message);
}

QString BWToastWidget::message() const
{
    return _message->text();
}

void BWToastWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor box = BWPalette::color(BWPalette::overlayBox);
    BWBoxDecoration{box, Qt::transparent, 0, BWPalette::overlayRadius}.paint(painter, rect().adjusted(edgeMargin, edgeMargin, -edgeMargin, -edgeMargin));
}
