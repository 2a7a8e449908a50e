/*
 * Gives sizes and rectangles to the placement functions for sub-menus, flyouts and tooltips and
 * compares their answers with points worked out by hand. No window is made. Tables hold the cases
 * that share one call, while the clamping test changes a single request step by step, so its later
 * checks depend on the earlier settings.
 */
#include "fluent/FlyoutPlacement.h"
#include "fluent/FluentTooltipSettings.h"

#include <gtest/gtest.h>

TEST(FlyoutPlacementTest, SubMenuPlacementRule)
{
    const QSizeF layer(1000, 700);
    // The right side is tried first, then the left, then the layer's edge less the margin: 1000 -
    // 600 - 8 = 392. Downwards, 500 + 192 = 692 just keeps the margin of 8, but 500 + 300 does
    // not, so that menu ends level with its item: 536 - 300 = 236.
    const struct
    {
        const char *name;
        QSizeF menu;
        QRectF item;
        double halfPadding;
        QPointF expected;
    } cases[] = {
        {"fits right", {200, 150}, {100, 100, 180, 36}, 0, {280, 100}},
        {"parent padding", {200, 150}, {108, 108, 180, 36}, 8, {296, 108}},
        {"flips left", {200, 150}, {700, 100, 180, 36}, 0, {500, 100}},
        {"flips left with padding", {200, 150}, {700, 100, 180, 36}, 8, {492, 100}},
        {"fits neither side", {600, 150}, {300, 100, 250, 36}, 0, {392, 100}},
        {"fits neither side, never below 0", {1200, 150}, {300, 100, 250, 36}, 0, {0, 100}},
        {"bottom-aligned", {200, 300}, {100, 500, 180, 36}, 0, {280, 236}},
        {"just fits the bottom margin", {200, 192}, {100, 500, 180, 36}, 0, {280, 500}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(placeSubMenu(layer, c.menu, c.item, 8, c.halfPadding), c.expected) << c.name;
}

TEST(FlyoutPlacementTest, FlyoutModesAroundTheTarget)
{
    using Mode = FlyoutPlacementMode;
    // With a 60 by 100 flyout and a gap of 8, bottomCenter gives x = 450 - 30 and y = 340 + 8. The
    // full mode ignores the target and centres in the layer: (1000 - 60) / 2 = 470.
    const QRectF target(400, 300, 100, 40);
    const struct
    {
        Mode mode;
        QPointF expected;
    } cases[] = {
        {Mode::bottomCenter, {420, 348}}, {Mode::bottomLeft, {400, 348}}, {Mode::bottomRight, {440, 348}},
        {Mode::topCenter, {420, 192}},    {Mode::topLeft, {400, 192}},    {Mode::topRight, {440, 192}},
        {Mode::left, {332, 270}},         {Mode::right, {508, 270}},      {Mode::full, {470, 300}},
        {Mode::automatic, {420, 348}},
    };
    for (const auto &c : cases) {
        FlyoutPlacementRequest request;
        request.layer = QSizeF(1000, 700);
        request.target = target;
        request.flyout = QSizeF(60, 100);
        request.mode = c.mode;
        EXPECT_EQ(placeFlyout(request).topLeft(), c.expected) << int(c.mode);
    }
}

TEST(FlyoutPlacementTest, FlyoutIsKeptInsideTheLayerAndAutomaticFlips)
{
    FlyoutPlacementRequest request;
    request.layer = QSizeF(800, 600);
    request.flyout = QSizeF(200, 300);
    request.target = QRectF(700, 500, 0, 0);
    request.mode = FlyoutPlacementMode::bottomLeft;
    // Unclamped the corner would be (700, 508); the margin of 8 pulls it to 800 - 200 - 8 and 600
    // - 300 - 8.
    EXPECT_EQ(placeFlyout(request).topLeft(), QPointF(592, 292)) << "clamped to the margin";

    request.constrainToLayer = false;
    EXPECT_EQ(placeFlyout(request).topLeft(), QPointF(700, 508));

    request.constrainToLayer = true;
    request.mode = FlyoutPlacementMode::automatic;
    // Below, 508 + 300 passes the layer's height of 600; above, 500 - 8 - 300 = 192 still fits.
    EXPECT_EQ(resolvePlacement(request), FlyoutPlacementMode::topCenter) << "no room below";
    request.target = QRectF(300, 20, 10, 10);
    EXPECT_EQ(resolvePlacement(request), FlyoutPlacementMode::bottomCenter);
    request.autoMode = FlyoutAutoModeConfiguration{FlyoutPlacementMode::right, true};
    request.target = QRectF(700, 200, 10, 10);
    // The preferred right side would need 710 + 8 + 200 = 918 of 800, so the opposite side is
    // taken.
    EXPECT_EQ(resolvePlacement(request), FlyoutPlacementMode::left);
}

TEST(FlyoutPlacementTest, TooltipPositionRule)
{
    // The bubble keeps 24 from the target and 10 from the edges: above is 300 - 24 - 30 = 246,
    // below is 300 + 24. Where neither side fits, the preferred one is kept and clamped, as in 600
    // - 10 - 400 = 190.
    const QSizeF overlay(800, 600);
    const QSizeF bubble(100, 30);
    const struct
    {
        const char *name;
        QSizeF bubble;
        QPointF target;
        bool preferBelow;
        QPointF expected;
    } cases[] = {
        {"above when it fits", bubble, {400, 300}, false, {350, 246}},
        {"below when preferred", bubble, {400, 300}, true, {350, 324}},
        {"below when no room above", bubble, {400, 40}, false, {350, 64}},
        {"above when no room below though preferred", bubble, {400, 560}, true, {350, 506}},
        {"below when it fits nowhere, bottom edge kept in", {100, 400}, {400, 300}, true, {350, 190}},
        {"above when it fits nowhere, top edge kept in", {100, 400}, {400, 300}, false, {350, 10}},
        {"5 px from the left edge", bubble, {5, 300}, false, {10, 246}},
        {"near the right edge", bubble, {798, 300}, false, {690, 246}},
        {"as wide as the window less 20: centred", {780, 30}, {100, 300}, false, {10, 246}},
        {"wider than the window: centred", {900, 30}, {100, 300}, false, {-50, 246}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(placeTooltip(overlay, c.bubble, c.target, c.preferBelow), c.expected) << c.name;
}
