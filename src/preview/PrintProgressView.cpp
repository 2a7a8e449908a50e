/*
 * Shows the progress of a run as a painted bar above a status text and a counter. Each counted
 * event calls step, which raises the count, rewrites the counter label and asks for a repaint,
 * where the bar's filled part is worked out from the count and the total.
 */
#include "PrintProgressView.h"

#include "design/BWPalette.h"
#include "design/BWTextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr QRgb track = 0xFFEBEDF0;
constexpr int gapAbove = 15;
constexpr int gapBelowBar = 12;

} // namespace

PrintProgressView::PrintProgressView(const QString &status, int count, int total, QWidget *parent)
    : QWidget(parent)
    , _count(count)
    , _total(total)
{
    auto *column = new QVBoxLayout(this);
    // The bar is painted into the top margin.
    column->setContentsMargins(0, gapAbove + barHeight + gapBelowBar, 0, 0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(plainLabel(status, BWTextStyle{14, QFont::Normal, BWPalette::color(BWPalette::bodyText)}, this));
    row->addStretch(1);
    _counter = new QLabel(this);
    _counter->setTextFormat(Qt::RichText);
    row->addWidget(_counter);
    column->addLayout(row);
    showCounter();
}

double PrintProgressView::fraction() const
{
    // Guards the division against a total of 0. The count may pass the total, so the share is
    // clamped: 3 of 4 gives 0.75, 5 of 4 gives 1.
    if (_total <= 0)
        return 0;
    return std::clamp(double(_count) / _total, 0.0, 1.0);
}

QString PrintProgressView::counterText() const
{
    return QStringLiteral("%1/%2").arg(_count).arg(_total);
}

void PrintProgressView::step()
{
    ++_count;
    showCounter();
    // The label redraws itself when its text changes, but the bar belongs to this widget and needs
    // its own repaint.
    update();
}

void PrintProgressView::showCounter()
{
    // Numbers only: nothing from outside reaches the rich text.
    _counter->setText(QStringLiteral("<span style=\"color:%1\">%2</span><span style=\"color:%3\">/%4</span>")
                          .arg(BWPalette::color(BWPalette::primary).name())
                          .arg(_count)
                          .arg(BWPalette::color(BWPalette::secondaryText).name())
                          .arg(_total));
}

void PrintProgressView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF bar(0, gapAbove, width(), barHeight);
    const double radius = barHeight / 2.0;
    painter.setBrush(QColor::fromRgba(track));
    painter.drawRoundedRect(bar, radius, radius);
    const double filled = bar.width() * fraction();
    if (filled > 0) {
        painter.setBrush(BWPalette::color(BWPalette::primary));
        // The fill is never narrower than the bar is high, so its round ends keep their shape: 1
        // of 200 on a 300 pixel bar would be 1.5 pixels and is drawn 10 wide.
        painter.drawRoundedRect(QRectF(bar.topLeft(), QSizeF(std::max(filled, double(barHeight)), barHeight)), radius,
                                radius);
    }
}
