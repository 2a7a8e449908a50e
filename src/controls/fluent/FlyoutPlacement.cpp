/*
 * Computes flyout and sub-menu positions from rectangles alone, without touching a widget.
 * placeFlyout first settles the mode through resolvePlacement, then takes the corner for that mode
 * and, if asked, pushes the box back inside the layer. The automatic mode tests candidates with
 * the same corner computation, so what it checks is what gets placed. Sub-menus follow a separate
 * rule that starts from the parent row.
 */
#include "FlyoutPlacement.h"

#include <algorithm>

namespace {

using Mode = FlyoutPlacementMode;

QPointF cornerFor(Mode mode, const FlyoutPlacementRequest &r)
{
    const QRectF t = r.target;
    const QSizeF s = r.flyout;
    const double o = r.additionalOffset;
    // For a target at (100, 100) of size 80x30, a flyout of 200x120 and offset 8, `below` is 138,
    // `above` is -28 and `centreX` is 40.
    const double below = t.bottom() + o;
    const double above = t.top() - o - s.height();
    const double centreX = t.center().x() - s.width() / 2;
    const double centreY = t.center().y() - s.height() / 2;
    switch (mode) {
    case Mode::bottomCenter:
        return {centreX, below};
    case Mode::bottomLeft:
        return {t.left(), below};
    case Mode::bottomRight:
        return {t.right() - s.width(), below};
    case Mode::topCenter:
        return {centreX, above};
    case Mode::topLeft:
        return {t.left(), above};
    case Mode::topRight:
        return {t.right() - s.width(), above};
    case Mode::left:
        return {t.left() - o - s.width(), centreY};
    case Mode::right:
        return {t.right() + o, centreY};
    case Mode::full:
    case Mode::automatic:
        break;
    }
    // Centred in the layer, whatever the target. placeFlyout resolves automatic beforehand, so
    // from there only full ends here.
    return {(r.layer.width() - s.width()) / 2, (r.layer.height() - s.height()) / 2};
}

// A box that touches the margin exactly still fits.
bool fits(Mode mode, const FlyoutPlacementRequest &r)
{
    const QRectF box(cornerFor(mode, r), r.flyout);
    const double m = r.margin;
    return box.left() >= m && box.top() >= m && box.right() <= r.layer.width() - m
        && box.bottom() <= r.layer.height() - m;
}

// Flips the side and keeps the alignment, so bottomLeft turns into topLeft. Modes without a side
// return unchanged.
Mode opposite(Mode mode)
{
    switch (mode) {
    case Mode::bottomCenter:
        return Mode::topCenter;
    case Mode::bottomLeft:
        return Mode::topLeft;
    case Mode::bottomRight:
        return Mode::topRight;
    case Mode::topCenter:
        return Mode::bottomCenter;
    case Mode::topLeft:
        return Mode::bottomLeft;
    case Mode::topRight:
        return Mode::bottomRight;
    case Mode::left:
        return Mode::right;
    case Mode::right:
        return Mode::left;
    case Mode::full:
    case Mode::automatic:
        break;
    }
    return mode;
}

} // namespace

bool isBelow(FlyoutPlacementMode mode)
{
    return mode == Mode::bottomCenter || mode == Mode::bottomLeft || mode == Mode::bottomRight;
}

bool isAbove(FlyoutPlacementMode mode)
{
    return mode == Mode::topCenter || mode == Mode::topLeft || mode == Mode::topRight;
}

FlyoutPlacementMode resolvePlacement(const FlyoutPlacementRequest &r)
{
    if (r.mode != Mode::automatic)
        return r.mode;
    const FlyoutAutoModeConfiguration config = r.autoMode.value_or(FlyoutAutoModeConfiguration{});
    Mode preferred = config.preferredMode;
    // Neither of these has an opposite to fall back on, so a mode with a side takes their place.
    if (preferred == Mode::automatic || preferred == Mode::full)
        preferred = config.horizontal ? Mode::right : Mode::bottomCenter;
    if (fits(preferred, r))
        return preferred;
    if (fits(opposite(preferred), r))
        return opposite(preferred);
    const QRectF t = r.target;
    // Neither side fits, so the wider gap beside the target decides; equal gaps go right.
    if (config.horizontal || preferred == Mode::left || preferred == Mode::right)
        return t.left() > r.layer.width() - t.right() ? Mode::left : Mode::right;
    // True when there is more room above. With a target from 400 to 430 in a layer 600 high, 400
    // above beats 170 below, so a preferred bottomCenter turns into topCenter.
    const bool roomier = t.top() > r.layer.height() - t.bottom();
    if (roomier == isAbove(preferred))
        return preferred;
    return opposite(preferred);
}

QRectF placeFlyout(const FlyoutPlacementRequest &r)
{
    QRectF box(cornerFor(resolvePlacement(r), r), r.flyout);
    if (!r.constrainToLayer)
        return box;
    const double m = r.margin;
    // The margin is applied last, so it wins when the flyout is too large. A box 500 wide in a
    // layer of 400 with margin 8 gets min(left, -108), then 8.
    const double x = std::max(m, std::min(box.left(), r.layer.width() - m - box.width()));
    const double y = std::max(m, std::min(box.top(), r.layer.height() - m - box.height()));
    box.moveTopLeft({x, y});
    return box;
}

QPointF placeSubMenu(QSizeF layer, QSizeF menu, const QRectF &item, double margin, double halfPadding)
{
    const double w = layer.width();
    const double cw = menu.width();
    double x = item.left() + item.width() + halfPadding;
    // For a row at x 20, 180 wide, with half padding 4, a menu 150 wide starts at 204. In a layer
    // 300 wide with margin 8 that overflows, and the left side gives -134, so it ends at 300 - 150
    // - 8 = 142.
    if (x + cw + margin > w) {
        x = item.left() - cw - halfPadding;
        if (x <= margin)
            x = std::clamp(w - cw - margin, 0.0, w);
    }
    double y = item.top();
    if (y + menu.height() + margin > layer.height())
        y = item.bottom() - menu.height();
    return {x, y};
}
