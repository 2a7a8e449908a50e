#include "BoxNode.h"
#include "InfiniteCanvasController.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

QImage decode(const QByteArray &png)
{
    QImage image;
    image.loadFromData(png, "PNG");
    return image;
}

bool containsColour(const QImage &image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour)
                return true;
        }
    }
    return false;
}

} // namespace

TEST(LabelImages, SizeIsTwelvePixelsAMillimetreAtAnyZoomEvenWithoutAView)
{
    for (double zoom : {0.3, 1.0, 5.0}) {
        InfiniteCanvasController controller(false, QSizeF(50, 30));
        controller.add(BoxNode::make(QStringLiteral("A"), QRectF(10, 10, 40, 20)));
        controller.setTransform(QTransform::fromScale(zoom, zoom));
        const QHash<QString, QByteArray> images = controller.screenshotToImage();
        ASSERT_EQ(images.size(), 2);
        EXPECT_EQ(decode(images.value(QStringLiteral("bg_image"))).size(), QSize(600, 360));
        EXPECT_EQ(decode(images.value(QStringLiteral("bg_white"))).size(), QSize(600, 360));
    }
}

TEST(LabelImages, EmptySelectionNoMarksFittedViewAndNoTickWindowLeftOpen)
{
    InfiniteCanvasController controller(false, QSizeF(50, 30));
    controller.add(BoxNode::make(QStringLiteral("A"), QRectF(10, 10, 40, 20)));
    controller.updateHandleMetrics();
    controller.select(QStringLiteral("A"));
    controller.setViewportSize(QSizeF(1120, 620));
    const QHash<QString, QByteArray> images = controller.screenshotToImage();
    EXPECT_FALSE(controller.hasSelection());
    EXPECT_TRUE(controller.hovered().isEmpty());
    EXPECT_FALSE(controller.screenshotting());
    EXPECT_NEAR(controller.getScale(), 500.0 / 90.0, 1e-9) << "the view is fitted";
    const QImage cover = decode(images.value(QStringLiteral("bg_image")));
    EXPECT_FALSE(containsColour(cover, qRgb(0x33, 0x70, 0xFF))) << "no selection colour";
    EXPECT_EQ(cover.pixel(100, 100), QColor(Qt::gray).rgb()) << "the node is drawn";
    EXPECT_EQ(cover.pixel(10, 10), qRgb(255, 255, 255)) << "the default background is white";
}

TEST(LabelImages, BackgroundOnlyInTheCoverAndNodesCutAtTheLabel)
{
    InfiniteCanvasController controller(false, QSizeF(50, 30));
    controller.setBackgroundPainter([](QPainter &painter, const QRectF &rect) { painter.fillRect(rect, Qt::yellow); });
    controller.add(BoxNode::make(QStringLiteral("A"), QRectF(140, 80, 40, 40))); // hangs over the corner
    const QHash<QString, QByteArray> images = controller.screenshotToImage();
    const QImage cover = decode(images.value(QStringLiteral("bg_image")));
    const QImage print = decode(images.value(QStringLiteral("bg_white")));
    EXPECT_EQ(cover.pixel(10, 10), QColor(Qt::yellow).rgb());
    EXPECT_EQ(print.pixel(10, 10), qRgb(255, 255, 255));
    EXPECT_EQ(print.pixel(599, 359), QColor(Qt::gray).rgb());
    EXPECT_EQ(print.size(), QSize(600, 360));
}

TEST(LabelImages, CircularCornersTransparentInTheCoverWhiteInThePrint)
{
    InfiniteCanvasController controller(true, QSizeF(30, 30));
    controller.setBackgroundPainter([](QPainter &painter, const QRectF &rect) { painter.fillRect(rect, Qt::yellow); });
    const QHash<QString, QByteArray> images = controller.screenshotToImage();
    const QImage cover = decode(images.value(QStringLiteral("bg_image")));
    const QImage print = decode(images.value(QStringLiteral("bg_white")));
    EXPECT_EQ(qAlpha(cover.pixel(2, 2)), 0);
    EXPECT_EQ(cover.pixel(180, 180), QColor(Qt::yellow).rgb());
    EXPECT_EQ(print.pixel(2, 2), qRgb(255, 255, 255));
    EXPECT_EQ(qAlpha(print.pixel(2, 2)), 255);
}

TEST(LabelImages, ImageClipLeavesAPlainImageAlone)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    EXPECT_EQ(InfiniteCanvasController::imageClip(image, false), image);
    EXPECT_EQ(InfiniteCanvasController::imageClip(image, false, QColor(Qt::white)).pixel(0, 0), qRgb(255, 255, 255));
}
