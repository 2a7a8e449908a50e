#pragma once
// Where a flyout goes: the placement modes of the kit, the rule that places a flyout at its target
// or at a point, and the rule that places a sub-menu beside the row it came from. Pure geometry in
// the coordinates of the flyout layer.

#include <QRectF>
#include <QSizeF>

#include <optional>

enum class FlyoutPlacementMode {
    automatic,
    bottomCenter,
    bottomLeft,
    bottomRight,
    left,
    right,
    topCenter,
    topLeft,
    topRight,
    full,
};

// Preferred mode of the automatic placement; `horizontal` tries the sides before above and below.
struct FlyoutAutoModeConfiguration
{
    FlyoutPlacementMode preferredMode = FlyoutPlacementMode::bottomCenter;
    bool horizontal = false;
};

struct FlyoutPlacementRequest
{
    QSizeF layer;
    // The trigger's box, or an empty box at the opening point.
    QRectF target;
    QSizeF flyout;
    FlyoutPlacementMode mode = FlyoutPlacementMode::bottomCenter;
    std::optional<FlyoutAutoModeConfiguration> autoMode;
    double additionalOffset = 8;
    double margin = 8;
    bool constrainToLayer = true;
};

bool isBelow(FlyoutPlacementMode mode);
bool isAbove(FlyoutPlacementMode mode);

// The mode the automatic placement settles on: the preferred one when the flyout fits there, else
// its opposite when that fits, else the side with more room.
FlyoutPlacementMode resolvePlacement(const FlyoutPlacementRequest &request);

// The flyout's box. Kept at least `margin` inside the layer when constrained; a flyout larger than
// the room left starts at the margin.
QRectF placeFlyout(const FlyoutPlacementRequest &request);

// The top-left corner of a sub-menu of size `menu` opened from the row `item`: right of the row,
// else left of it, else against the layer's right margin; top-aligned with the row, or aligned to
// its bottom when it would pass the bottom margin. `halfPadding` is half the parent menu's left
// plus right padding, so that the sub-menu meets the parent surface's edge.
QPointF placeSubMenu(QSizeF layer, QSizeF menu, const QRectF &item, double margin, double halfPadding);
