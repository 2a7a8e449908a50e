/*
 * Stacks the title line, the picture and the page bar without gaps and paints the rounded ground
 * behind them. New values are split among the three parts, while taps and the debounce clock
 * concern the page bar alone.
 */
#include "PreviewTemplateRightBar.h"

#include "PreviewImageBar.h"
#include "PreviewTemplateTitleBar.h"
#include "design/BWBoxDecoration.h"
#include "design/BWPalette.h"

#include <QPainter>
#include <QSize>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The column's ground, a shade darker than the dialog so that a white label stands out.
constexpr QRgb ground = 0xFFF5F6F8;
} // namespace

PreviewTemplateRightBar::PreviewTemplateRightBar(PreviewPageCallbacks callbacks, QWidget *parent, BWMillisClock clock)
    : QWidget(parent)
{
    setFixedWidth(barWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _title = new PreviewTemplateTitleBar(this);
    column->addWidget(_title);
    _image = new PreviewImageBar(this);
    // Only the picture stretches, so it takes the height the two bars leave; imageBarSize counts
    // on this and on the zero margins and spacing.
    column->addWidget(_image, 1);
    _pages = new PreviewPageBar(std::move(callbacks), this, std::move(clock));
    column->addWidget(_pages);
    clipToRoundedCorners(this, radius);
}

QSize PreviewTemplateRightBar::imageBarSize(int height)
{
    // A column lower than the two bars together gives height 0, not a negative size.
    return {barWidth, std::max(0, height - PreviewTemplateTitleBar::barHeight - PreviewPageBar::barHeight)};
}

void PreviewTemplateRightBar::setValues(const PreviewRightBarValues &values)
{
    _title->setValues(values.title, values.columnCount, values.widthMm, values.heightMm);
    _image->setValues(values.image, values.zoom);
    _pages->setValues(values.index, values.total);
}

void PreviewTemplateRightBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The radius is the one the children are clipped to, so border and clip follow the same
    // corners.
    BWBoxDecoration{QColor::fromRgba(ground), BWPalette::color(BWPalette::fieldBorder), 1, radius}.paint(painter, rect());
}
