#pragma once
// Settings of a tooltip bubble, each optional so that a caller's style replaces the defaults field
// by field, and the rule that places the bubble above or below its target point.

#include "design/BWTextStyle.h"

#include <QMargins>
#include <QPointF>
#include <QSizeF>

#include <optional>

struct FluentTooltipDecoration
{
    QColor fill = Qt::white;
    double radius = 4;
    QColor shadowColor = QColor::fromRgbF(0, 0, 0, 0.2f);
    QPointF shadowOffset{1, 1};
    double shadowBlur = 10;
};

struct FluentTooltipSettings
{
    std::optional<QMargins> padding;
    std::optional<bool> preferBelow;
    std::optional<FluentTooltipDecoration> decoration;
    std::optional<BWTextStyle> textStyle;
    std::optional<int> waitDurationMs;

    // The defaults, replaced by every field `style` sets.
    static FluentTooltipSettings resolve(const FluentTooltipSettings &style);
};

// The bubble's top-left corner in an overlay of size `overlay`, for a bubble of size `bubble` and
// a target point `target`: above or below it by `offset`, kept `margin` from the overlay's edges.
// A bubble below its target is kept inside the overlay by its bottom edge.
QPointF placeTooltip(QSizeF overlay, QSizeF bubble, QPointF target, bool preferBelow, double offset = 24,
                     double margin = 10);
