/*
 * Exercises label nodes from construction to painting: how a node picks its key, what it writes to
 * JSON, when it can reach its controller, where a copy of it lands and what it draws. A node gets
 * its controller by being built, through a host or directly, and loses it when disposed or when
 * the controller is destroyed. Copy offsets come from the nodes and the paste count the controller
 * holds. The painting tests draw into small images and read the pixels back.
 */
#include "LabelTestSupport.h"
#include "node/InlineCustomPainter.h"
#include "node/UnknownNode.h"
#include "view/LabelCanvasHost.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPromise>

#include <chrono>

TEST(LabelNode, KeyIsTheGivenKeyElseTheRefkeyElseTheClockInMicroseconds)
{
    // Taken before the node is constructed, so that a key made from the clock can't be smaller.
    const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    UnknownNode clock(LabelCanvasNode::Options{});
    bool numeric = false;
    const qint64 micros = clock.key().toLongLong(&numeric);
    EXPECT_TRUE(numeric);
    EXPECT_GE(micros, now);
    // 60,000,000 microseconds are one minute, which leaves room for a slow machine and still rules
    // out a key in another time unit.
    EXPECT_LT(micros, now + 60'000'000);

    UnknownNode::Options withRefkey;
    withRefkey.refkey = QStringLiteral("abc");
    EXPECT_EQ(UnknownNode(withRefkey).key(), QStringLiteral("abc"));

    // The refkey "abc" is carried over from the copied options. The given key wins as the node's
    // key, yet the refkey is still written to the JSON.
    UnknownNode::Options both = withRefkey;
    both.canvas.key = QStringLiteral("k1");
    const UnknownNode keyed(both);
    EXPECT_EQ(keyed.key(), QStringLiteral("k1"));
    EXPECT_EQ(keyed.basicJson()["refkey"], "abc");
}

TEST(LabelNode, BasicJsonAddsTheLabelKeysAndReplacesTheVersionInPlace)
{
    UnknownNode::Options options;
    options.canvas.key = QStringLiteral("n1");
    options.color = 0xFFFFFFFF;
    const UnknownNode node(options);
    // The comparison is on text, so the order of the keys counts as much as their values. The
    // colour 0xFFFFFFFF must come out as the unsigned 4294967295 and not as -1, and a node given
    // no size writes 50 by 50.
    EXPECT_EQ(jsontext::encode(node.basicJson()),
              R"({"size":{"width":50.0,"height":50.0},"offset":{"x":0.0,"y":0.0},"quarter_turns":null,"label":null,)"
              R"("allow_resize":true,"allow_move":true,"clip_behavior":"none","ratio_box":false,"value":null,)"
              R"("lock":false,"id":"n1","angle":0.0,"version":"003","device":"windows","code":"unknown",)"
              R"("color":4294967295,"refkey":null,"serial":null})");
}

TEST(LabelNode, ReachesItsControllerOnlyWhileBuiltUnderAHost)
{
    auto controller = makeController();
    auto node = CopyableNode::at(QStringLiteral("a"), QRectF(0, 0, 10, 10));
    EXPECT_EQ(node->controller(), nullptr);
    LabelCanvasHost host(*controller);
    const QFuture<void> prepared = host.build(*node);
    // No event loop has run at this point, so the preparation of a plain node must be complete
    // when build returns.
    EXPECT_TRUE(prepared.isFinished());
    EXPECT_EQ(node->controller(), controller.get());
    EXPECT_EQ(node->jsonVersion(), QStringLiteral("003"));
    node->dispose();
    EXPECT_EQ(node->controller(), nullptr);
    // Without a controller the node reports the default version again.
    EXPECT_EQ(node->jsonVersion(), LabelCanvasNode::defaultJsonVersion());
}

// The controller dies at the end of the inner block while the node lives on. The node must then
// answer with null and not with a dangling pointer, so it can't simply keep a raw one.
TEST(LabelNode, AControllerDestroyedFirstIsNotReachedAnyMore)
{
    auto node = CopyableNode::at(QStringLiteral("a"), QRectF(0, 0, 10, 10));
    {
        auto controller = makeController();
        node->build(LabelInherited(controller.get()));
        EXPECT_EQ(node->controller(), controller.get());
    }
    EXPECT_EQ(node->controller(), nullptr);
}

// The shift is 10 in each direction, times the paste count plus one. With no paste, 5 + 10 * 1
// gives 15; after two pastes, 5 + 10 * 3 gives 35. The source itself isn't in the controller, so
// at first nothing lies at its spot and the offset stays (5, 5). The other node has another size,
// which shows that the offset alone decides.
TEST(LabelNode, CopyOffsetFollowsThePasteCountOnlyWhenANodeLiesAtTheSameSpot)
{
    auto controller = makeController();
    auto source = CopyableNode::at(QStringLiteral("src"), QRectF(5, 5, 10, 10));
    EXPECT_EQ(source->defCopyOffset(*controller), QPointF(5, 5));

    controller->addAll({CopyableNode::at(QStringLiteral("other"), QRectF(5, 5, 20, 20))}, false);
    EXPECT_EQ(source->defCopyOffset(*controller), QPointF(15, 15));
    controller->copy({source});
    controller->paste();
    controller->paste();
    EXPECT_EQ(controller->pasteCount(), 2);
    EXPECT_EQ(source->defCopyOffset(*controller), QPointF(35, 35));
}

TEST(LabelNode, CopyOffsetShiftsOnlyForAnExactlyEqualOffset)
{
    const QPointF here(5, 5);
    // A hair away is another place: Qt's fuzzy point comparison would call these equal.
    const QList<std::pair<QPointF, QPointF>> cases = {
        {here, QPointF(15, 15)},
        {QPointF(5 + 1e-12, 5), here},
        {QPointF(5, 5 - 1e-12), here},
        {QPointF(5.01, 5), here},
    };
    for (const auto &[other, expected] : cases) {
        // A fresh controller for each case, so that the node of an earlier case can't cause a
        // shift in a later one.
        auto controller = makeController();
        controller->addAll({CopyableNode::at(QStringLiteral("other"), QRectF(other, QSizeF(20, 20)))}, false);
        const auto source = CopyableNode::at(QStringLiteral("src"), QRectF(here, QSizeF(10, 10)));
        EXPECT_EQ(source->defCopyOffset(*controller), expected) << other.x() << "," << other.y();
    }
}

// The text says that copy() has not been overridden, so a node kind without its own copy fails
// loudly when it is copied.
TEST(LabelNode, TheBaseCopyFailsAsUnimplemented)
{
    auto controller = makeController();
    UnknownNode node(LabelCanvasNode::Options{});
    try {
        node.copy(*controller, QStringLiteral("k"));
        FAIL() << "the placeholder has no copy";
    } catch (const UnimplementedError &error) {
        EXPECT_STREQ(error.what(), "copy() 方法未重写实现");
    }
}

namespace {
// A node whose preparation never finishes.
class StalledNode : public CopyableNode
{
public:
    using CopyableNode::CopyableNode;
    // The future belongs to the public promise, so the test decides when preparation ends.
    QFuture<void> init() override { return promise.future(); }
    void paint(QPainter &painter) const override { painter.fillRect(QRectF(QPointF(), realSize()), Qt::black); }
    QPromise<void> promise;
};
} // namespace

TEST(LabelNode, PaintsWhileItsPreparationHasNotFinished)
{
    auto controller = makeController();
    LabelCanvasHost host(*controller);
    LabelCanvasNode::Options options;
    options.canvas.size = QSizeF(4, 4);
    StalledNode node(options);
    // Puts the future into the running state, which finish() at the end of the test then closes.
    node.promise.start();
    // The second round builds the node again while the first preparation is still pending; that
    // must neither finish it nor stop the painting.
    for (int build = 0; build < 2; ++build) {
        EXPECT_FALSE(host.build(node).isFinished());
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        node.paint(painter);
        painter.end();
        EXPECT_EQ(image.pixel(2, 2), 0xFF000000u);
    }
    // Completes the future normally; a QPromise destroyed unfinished would cancel it.
    node.promise.finish();
}

// The 50 by 50 box is drawn at (10, 10) in a 70 by 70 image, which leaves a border of 10 pixels on
// each side where text running out of the box would show up.
TEST(UnknownNode, ShowsTheWordUnknownInItsColourInsideItsBox)
{
    UnknownNode::Options options;
    options.color = 0xFFFF0000;
    const UnknownNode node(options);
    QImage image(70, 70, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(10, 10);
    node.paint(painter);
    painter.end();
    int red = 0;
    for (int y = 0; y < 70; ++y) {
        for (int x = 0; x < 70; ++x) {
            const QRgb pixel = image.pixel(x, y);
            // The green limit keeps out the white background and pale, anti-aliased edges of the
            // letters, both of which have a high red value too.
            if (qRed(pixel) > 200 && qGreen(pixel) < 100) {
                ++red;
                EXPECT_TRUE(QRect(10, 10, 50, 50).contains(x, y)) << x << "," << y;
            }
        }
    }
    // Without this the test would pass on an image with no text, since the check inside the loop
    // would not run.
    EXPECT_GT(red, 10);
}

TEST(InlineCustomPainter, RunsTheCallbackOverTheBoxWithAntiAliasingAndRestoresThePainter)
{
    QImage image(20, 10, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(Qt::green);
    QRectF seen;
    bool antiAliased = false;
    NodePaint brush;
    // Set to false so that the true seen in the callback can only come from the constructor's
    // second argument.
    brush.antiAlias = false;
    const InlineCustomPainter custom(brush, true, [&](const NodePaint &paint, QPainter &canvas, const QRectF &rect) {
        seen = rect;
        antiAliased = paint.antiAlias;
        canvas.setPen(Qt::red);
    });
    custom.paint(painter, QSizeF(20, 10));
    EXPECT_EQ(seen, QRectF(0, 0, 20, 10));
    EXPECT_TRUE(antiAliased);
    // The callback left a red pen, so green here shows that the painter's state was restored.
    EXPECT_EQ(painter.pen().color(), QColor(Qt::green));
}
