/*
 * Paints a controller's node layer into a small image and probes single pixels to see where nodes
 * are drawn and where they are cut. Each test builds a scene, renders it through paintLayer() and
 * compares pixels just inside and just outside an expected edge.
 */
#include "BoxNode.h"
#include "CanvasPainter.h"
#include "InfiniteCanvasController.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

// Paints well beyond its own box, so that only a clip keeps it inside.
class OverflowNode : public BoxNode
{
public:
    using BoxNode::BoxNode;
    void paint(QPainter &painter) const override { painter.fillRect(QRectF(-50, -50, 200, 200), Qt::red); }
};

QImage paintLayer(const InfiniteCanvasController &controller)
{
    // No scale is set on the painter, so one canvas unit is one pixel and the tests can probe at
    // canvas coordinates.
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CanvasPainter::paintNodeLayer(painter, controller);
    return image;
}

} // namespace

TEST(CanvasPainter, ClipFollowsTheNodeAfterAMove)
{
    InfiniteCanvasController controller(false, QSizeF(40, 40)); // 120 x 120 canvas units
    InfiniteCanvasNode::Options options;
    options.key = QStringLiteral("N");
    options.size = QSizeF(20, 20);
    options.offset = QPointF(10, 10);
    options.clipBehavior = ClipBehavior::HardEdge;
    auto node = std::make_shared<OverflowNode>(options);
    controller.add(node);

    QImage image = paintLayer(controller);
    EXPECT_EQ(image.pixel(15, 15), QColor(Qt::red).rgb());
    // The box covers 10 to 30, so 35 lies outside it although the node's paint reaches that far.
    EXPECT_EQ(image.pixel(35, 35), qRgb(255, 255, 255));

    node->setOffset(QPointF(50, 50));
    image = paintLayer(controller);
    EXPECT_EQ(image.pixel(55, 55), QColor(Qt::red).rgb()) << "the clip moved with the node";
    EXPECT_EQ(image.pixel(15, 15), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(75, 75), qRgb(255, 255, 255));

    node->setClipBehavior(ClipBehavior::None);
    // With the node at 50, its fill starts at 50 - 50 = 0 and so covers pixel 15 once the clip is
    // off.
    EXPECT_EQ(paintLayer(controller).pixel(15, 15), QColor(Qt::red).rgb()) << "unclipped content overflows";
}

TEST(CanvasPainter, NodesAreTurnedAndCutAtTheLabel)
{
    InfiniteCanvasController controller(false, QSizeF(20, 20)); // 60 x 60 canvas units
    // The centre (30, 30) stays put, so the 40 x 10 box is drawn at x 25..35, y 10..50.
    auto wide = BoxNode::make(QStringLiteral("W"), QRectF(10, 25, 40, 10), 90); // turned upright
    auto over = BoxNode::make(QStringLiteral("O"), QRectF(55, 0, 30, 10));      // hangs over the edge
    controller.addAll({wide, over}, false);
    const QImage image = paintLayer(controller);
    const QRgb grey = QColor(Qt::gray).rgb();
    EXPECT_EQ(image.pixel(30, 12), grey) << "the turned box reaches up";
    EXPECT_EQ(image.pixel(12, 30), qRgb(255, 255, 255)) << "and no longer sideways";
    EXPECT_EQ(image.pixel(58, 5), grey);
    // The label ends at 60 and the image at 100, so the white at 62 comes from the label's clip
    // and not from the image's edge.
    EXPECT_EQ(image.pixel(62, 5), qRgb(255, 255, 255)) << "cut at the label's right edge";
}
