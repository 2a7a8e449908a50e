/*
 * Fills in tooltip settings field by field and works out where a bubble goes around its target
 * point.
 */
#include "FluentTooltipSettings.h"

#include <algorithm>

FluentTooltipSettings FluentTooltipSettings::resolve(const FluentTooltipSettings &style)
{
    BWTextStyle caption;
    caption.size = 12;
    caption.weight = QFont::Normal;
    caption.color = QColor::fromRgba(0xE4000000);
    FluentTooltipSettings resolved;
    resolved.padding = style.padding.value_or(QMargins(8, 5, 8, 7));
    resolved.preferBelow = style.preferBelow.value_or(false);
    resolved.decoration = style.decoration.value_or(FluentTooltipDecoration{});
    resolved.textStyle = style.textStyle.value_or(caption);
    resolved.waitDurationMs = style.waitDurationMs.value_or(1000);
    return resolved;
}

QPointF placeTooltip(QSizeF overlay, QSizeF bubble, QPointF target, bool preferBelow, double offset, double margin)
{
    const double w = bubble.width();
    const double h = bubble.height();
    const double tx = target.x();
    const double ty = target.y();
    const bool fitsBelow = ty + offset + h <= overlay.height() - margin;
    const bool fitsAbove = ty - offset - h >= margin;
    // The preferred side wins when it fits or when neither side does. Preferring above with target
    // y 20, bubble height 30, offset 24 and margin 10, the top would be -34, so a tall enough
    // overlay gets the bubble below, at y 44.
    const bool below = preferBelow ? (fitsBelow || !fitsAbove) : !(fitsAbove || !fitsBelow);
    const double y = below ? std::min(ty + offset, overlay.height() - margin - h) : std::max(ty - offset - h, margin);
    double x;
    // An overlay too narrow for both margins centres the bubble. This also keeps the lower bound
    // of the clamp from passing its upper bound.
    if (overlay.width() - w <= 2 * margin)
        x = (overlay.width() - w) / 2;
    else
        x = std::clamp(tx - w / 2, margin, overlay.width() - w - margin);
    return {x, y};
}
