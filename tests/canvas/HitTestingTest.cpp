/*
 * Checks which node a point or a marquee picks, and the bounds computed for turned nodes. Scenes
 * are given in canvas units; points are mapped through the controller's transform before the hit
 * test, while marquees are passed in canvas units directly. The tolerance depends on the zoom and
 * is refreshed by updateHandleMetrics(), which therefore has to follow a change of transform.
 */
#include "BoxNode.h"
#include "InfiniteCanvasController.h"

#include <gtest/gtest.h>

namespace {

struct HitTestingTest : ::testing::Test
{
    InfiniteCanvasController controller{false, QSizeF(100, 100)};

    void SetUp() override { controller.updateHandleMetrics(); } // zoom 1: tolerance 7

    std::optional<QString> hitAtCanvasPoint(QPointF canvasPoint) const
    {
        // checkLocalPosition() takes a position in the view, so the point goes through the current
        // transform first. This keeps the expectations in canvas units at any zoom or pan.
        return controller.checkLocalPosition(controller.transform().map(canvasPoint));
    }
};

} // namespace

TEST_F(HitTestingTest, CornerZonesBodiesAndRotation)
{
    // A at the back, B in front overlapping its right half, C in front over A's bottom-left corner,
    // R turned a quarter: drawn upright at x 240..260, y -40..60.
    controller.addAll({BoxNode::make(QStringLiteral("A"), QRectF(0, 0, 100, 50)),
                       BoxNode::make(QStringLiteral("B"), QRectF(50, 0, 100, 50)),
                       BoxNode::make(QStringLiteral("C"), QRectF(-20, 40, 30, 30)),
                       BoxNode::make(QStringLiteral("R"), QRectF(200, 0, 100, 20), 90)},
                      false);
    struct Row { QPointF point; std::optional<QString> hit; const char *why; };
    // A corner zone reaches 7 to each side of its corner. A's top-right corner is at (100, 0), so
    // its zone spans x 93..107, y -7..7 and holds (98, 3). B's bottom-right corner is at (150,
    // 50), so its zone ends at (157, 57), which is itself outside.
    const Row rows[] = {
        {{75, 25}, QStringLiteral("B"), "inside both bodies: the front one"},
        {{98, 3}, QStringLiteral("A"), "A's top-right corner zone beats B's body"},
        {{25, 25}, QStringLiteral("A"), "A's body alone"},
        {{-5, 25}, QStringLiteral("A"), "within the tolerance outside the left edge"},
        {{-8, 20}, std::nullopt, "beyond the tolerance"},
        {{1, 49}, QStringLiteral("C"), "A's bottom-left corner has no zone: C in front wins"},
        {{1, 1}, QStringLiteral("A"), "A's top-left corner zone"},
        {{250, 50}, QStringLiteral("R"), "where the turned node is drawn"},
        {{290, 10}, std::nullopt, "inside the unturned box but not where it is drawn"},
        {{153, 56}, QStringLiteral("B"), "B's bottom-right zone reaches 7 beyond the corner"},
        {{157, 57}, std::nullopt, "the zone excludes its far edges"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(hitAtCanvasPoint(row.point), row.hit) << row.why;
}

TEST_F(HitTestingTest, ToleranceScalesWithTheZoom)
{
    controller.addAll({BoxNode::make(QStringLiteral("A"), QRectF(0, 0, 100, 50))}, false);
    // Five units above A's top edge: within the tolerance of 7 at zoom 1, but beyond the 3.5 left
    // at zoom 2.
    const QPointF fiveOutside(25, -5);
    EXPECT_EQ(hitAtCanvasPoint(fiveOutside), QStringLiteral("A"));

    controller.setTransform(QTransform(2, 0, 0, 2, 30, 40));
    // The tolerance is constant on screen, so in canvas units it shrinks with the zoom: 7 / 2 =
    // 3.5.
    controller.updateHandleMetrics();
    EXPECT_DOUBLE_EQ(controller.hitTolerance(), 3.5);
    EXPECT_DOUBLE_EQ(controller.handleSize(), 5);
    EXPECT_EQ(hitAtCanvasPoint(fiveOutside), std::nullopt);
    EXPECT_EQ(hitAtCanvasPoint(QPointF(25, -3)), QStringLiteral("A"));
}

TEST_F(HitTestingTest, MarqueeSelectsOnlyWhatItStrictlyOverlaps)
{
    controller.addAll({BoxNode::make(QStringLiteral("A"), QRectF(10, 10, 20, 20)),
                       BoxNode::make(QStringLiteral("R"), QRectF(100, 0, 100, 20), 90),
                       BoxNode::make(QStringLiteral("S"), QRectF(300, 300, 10, 10))},
                      false);
    // The marquee has to be set before the check, which turns it into a selection. Its two corners
    // may come in any order, as the calls below show.
    const auto marquee = [this](QPointF a, QPointF b) {
        controller.setMarquee(a, b);
        controller.checkMarqueeSelection();
        return controller.selected().keys();
    };
    EXPECT_TRUE(marquee({0, 0}, {10, 40}).isEmpty()) << "touching the left edge only";
    EXPECT_TRUE(marquee({30, 30}, {0, 50}).isEmpty()) << "touching the bottom edge only";
    // Reaching x 11 overlaps A, which starts at 10, by one unit, and that is enough.
    EXPECT_EQ(marquee({11, 40}, {0, 0}), QStringList{QStringLiteral("A")});
    // Unlike the point test, the marquee goes by the unturned box. R is drawn at x 140..160, y
    // -40..60, which this marquee misses entirely.
    EXPECT_EQ(marquee({101, 1}, {105, 5}), QStringList{QStringLiteral("R")}) << "the empty corner of a turned node's unturned box";

    controller.setShiftPressed(true);
    // With Shift held the earlier R stays selected. Comparing lists also fixes the order, with the
    // newly added S first.
    EXPECT_EQ(marquee({299, 299}, {305, 305}), QStringList({QStringLiteral("S"), QStringLiteral("R")}));
    controller.setShiftPressed(false);
    EXPECT_TRUE(marquee({500, 500}, {600, 600}).isEmpty()) << "nothing under the marquee clears the selection";
}

TEST_F(HitTestingTest, RotatedBoundsAndTheSelectionBounds)
{
    const auto upright = BoxNode::make(QStringLiteral("U"), QRectF(0, 0, 100, 20));
    const auto turned = BoxNode::make(QStringLiteral("T"), QRectF(200, 0, 100, 20), 90);
    controller.addAll({upright, turned}, false);

    // A quarter turn about the centre (250, 10) swaps the half sizes 50 and 10, giving x 240..260
    // and y -40..60. The comparison allows for rounding in the rotation.
    const QRectF bounds = InfiniteCanvasController::getNodeAngleRect(*turned);
    EXPECT_NEAR(bounds.left(), 240, 1e-9);
    EXPECT_NEAR(bounds.top(), -40, 1e-9);
    EXPECT_NEAR(bounds.right(), 260, 1e-9);
    EXPECT_NEAR(bounds.bottom(), 60, 1e-9);

    EXPECT_EQ(controller.getMaxSelectionSize(), std::nullopt);
    controller.selectAll();
    // The union of U at 0..100 by 0..20 and the turned bounds of T, so the height comes from T
    // alone.
    const QRectF all = *controller.getMaxSelectionSize();
    EXPECT_NEAR(all.left(), 0, 1e-9);
    EXPECT_NEAR(all.top(), -40, 1e-9);
    EXPECT_NEAR(all.right(), 260, 1e-9);
    EXPECT_NEAR(all.bottom(), 60, 1e-9);
}
