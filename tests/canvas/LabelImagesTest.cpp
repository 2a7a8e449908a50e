/*
 * Checks the two PNG images made of a label, a cover with its background and a print image on
 * white, and the pixel bound that limits them. Tests set up a controller, call screenshotToImage()
 * and decode the result to probe sizes, pixels and alpha, or compare it with the same label
 * painted directly. A capture also touches the controller's state, so selection, view and the
 * screenshotting flag are checked afterwards. Labels too large for the bound yield no images
 * unless a smaller scale is passed.
 */
#include "BoxNode.h"
#include "CanvasPainter.h"
#include "ImageBound.h"
#include "InfiniteCanvasController.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

QImage decode(const QByteArray &png)
{
    // Data that cannot be read leaves the image null, with size 0 x 0, so the size checks in the
    // tests catch it.
    QImage image;
    image.loadFromData(png, "PNG");
    return image;
}

bool containsColour(const QImage &image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // An exact match including alpha: a colour built with qRgb() is found only where it is
            // fully opaque, and anti-aliased blends of it are not counted.
            if (image.pixel(x, y) == colour)
                return true;
        }
    }
    return false;
}

// The largest difference of one channel between two images of the same size.
int largestDifference(const QImage &first, const QImage &second)
{
    // One common format, without premultiplied alpha, makes the channels comparable. The loops run
    // over the first image's size, so callers check the sizes beforehand.
    const QImage a = first.convertToFormat(QImage::Format_ARGB32);
    const QImage b = second.convertToFormat(QImage::Format_ARGB32);
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

// The label painted in one go at the images' resolution over `paper`, with or without its
// background: what a capture shows.
QImage paintedAtOnce(const InfiniteCanvasController &controller, QColor paper, bool withBackground)
{
    // Fits a 50 x 30 mm label only: 50 * 12 = 600 and 30 * 12 = 360 pixels.
    QImage image(600, 360, QImage::Format_ARGB32_Premultiplied);
    image.fill(paper);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    // From canvas units to image pixels. The label is 150 x 90 units, three to the millimetre, so
    // 600 pixels across means four pixels a unit.
    painter.scale(InfiniteCanvasController::imagePixelRatio, InfiniteCanvasController::imagePixelRatio);
    if (withBackground)
        CanvasPainter::paintBackground(painter, controller);
    CanvasPainter::paintNodeLayer(painter, controller);
    return image;
}

// Turned, overlapping boxes (anti-aliased edges) over a half-clear yellow background.
void fillWithTurnedBoxes(InfiniteCanvasController &controller)
{
    controller.setBackgroundPainter(
        [](QPainter &painter, const QRectF &rect) { painter.fillRect(rect, QColor(255, 255, 0, 128)); });
    controller.add(BoxNode::make(QStringLiteral("A"), QRectF(10, 10, 40, 20), 30));
    controller.add(BoxNode::make(QStringLiteral("B"), QRectF(30, 15, 50, 30), 12.5));
    controller.add(BoxNode::make(QStringLiteral("C"), QRectF(120, 60, 40, 40), 45)); // over the edge
}

} // namespace

TEST(LabelImages, SizeIsTwelvePixelsAMillimetreAtAnyZoomEvenWithoutAView)
{
    for (double zoom : {0.3, 1.0, 5.0}) {
        // A new controller for each zoom, with no viewport size set, so the image size can depend
        // on neither.
        InfiniteCanvasController controller(false, QSizeF(50, 30));
        controller.add(BoxNode::make(QStringLiteral("A"), QRectF(10, 10, 40, 20)));
        controller.setTransform(QTransform::fromScale(zoom, zoom));
        const QHash<QString, QByteArray> images = controller.screenshotToImage();
        ASSERT_EQ(images.size(), 2);
        EXPECT_EQ(decode(images.value(QStringLiteral("bg_image"))).size(), QSize(600, 360));
        EXPECT_EQ(decode(images.value(QStringLiteral("bg_white"))).size(), QSize(600, 360));
    }
}

TEST(LabelImages, NoMarksTheSelectionKeptFittedViewAndNoTickWindowLeftOpen)
{
    InfiniteCanvasController controller(false, QSizeF(50, 30));
    controller.add(BoxNode::make(QStringLiteral("A"), QRectF(10, 10, 40, 20)));
    controller.updateHandleMetrics();
    // Selected before the capture, so that there are marks which the images must not show.
    controller.select(QStringLiteral("A"));
    controller.setViewportSize(QSizeF(1120, 620));
    const QHash<QString, QByteArray> images = controller.screenshotToImage();
    EXPECT_TRUE(controller.isSelected(QStringLiteral("A"))) << "the user's selection outlives the capture";
    EXPECT_FALSE(controller.screenshotting());
    // The label is 150 x 90 units. A height of 620 less 120 of margin gives 500 / 90, about 5.56;
    // the width with the same margin would give 1000 / 150, about 6.67, so the height decides.
    EXPECT_NEAR(controller.getScale(), 500.0 / 90.0, 1e-9) << "the view is fitted";
    const QImage cover = decode(images.value(QStringLiteral("bg_image")));
    EXPECT_FALSE(containsColour(cover, qRgb(0x33, 0x70, 0xFF))) << "no selection colour";
    // Pixel 100 is canvas unit 25 at four pixels a unit, inside the box at x 10..50, y 10..30.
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
    // The label's last pixel, at about (149.75, 89.75) in canvas units, lies in the part of the
    // box that is still on the label.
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
    // The label is 360 pixels across with its centre at (180, 180), so (2, 2) lies well outside
    // the circle of radius 180.
    EXPECT_EQ(qAlpha(cover.pixel(2, 2)), 0);
    EXPECT_EQ(cover.pixel(180, 180), QColor(Qt::yellow).rgb());
    EXPECT_EQ(print.pixel(2, 2), qRgb(255, 255, 255));
    EXPECT_EQ(qAlpha(print.pixel(2, 2)), 255);
}

TEST(LabelImages, ImageClipLeavesAPlainImageAlone)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Without a circle and without a paper colour the image comes back unchanged; given a colour,
    // the clear pixels are filled with it.
    EXPECT_EQ(InfiniteCanvasController::imageClip(image, false), image);
    EXPECT_EQ(InfiniteCanvasController::imageClip(image, false, QColor(Qt::white)).pixel(0, 0), qRgb(255, 255, 255));
}

TEST(LabelImages, OnlyTheImagesAskedForAreMadeAndEachIsTheSameAsInAFullCapture)
{
    using Image = InfiniteCanvasController::LabelImage;
    InfiniteCanvasController controller(false, QSizeF(50, 30));
    fillWithTurnedBoxes(controller);
    // The reference for every case below: called without arguments, the capture makes both images.
    const QHash<QString, QByteArray> both = controller.screenshotToImage();
    ASSERT_EQ(both.size(), 2);
    const struct
    {
        InfiniteCanvasController::LabelImages wanted;
        QStringList keys;
    } cases[] = {
        {Image::Cover, {QStringLiteral("bg_image")}},
        {Image::Print, {QStringLiteral("bg_white")}},
        {Image::Cover | Image::Print, {QStringLiteral("bg_image"), QStringLiteral("bg_white")}},
    };
    for (const auto &row : cases) {
        const QHash<QString, QByteArray> images = controller.screenshotToImage(row.wanted);
        QStringList keys = images.keys();
        // QHash returns its keys in no fixed order, so they are sorted before the comparison with
        // the rows, which are written in sorted order.
        keys.sort();
        EXPECT_EQ(keys, row.keys);
        for (const QString &key : row.keys)
            EXPECT_EQ(images.value(key), both.value(key)) << key.toStdString();
    }
    EXPECT_FALSE(controller.screenshotting());
}

TEST(LabelImages, PixelsAreTheLabelPaintedAtOnceAndThePrintImageCarriesNoAlpha)
{
    InfiniteCanvasController controller(false, QSizeF(50, 30));
    fillWithTurnedBoxes(controller);
    const QHash<QString, QByteArray> images = controller.screenshotToImage();
    const QImage cover = decode(images.value(QStringLiteral("bg_image")));
    const QImage print = decode(images.value(QStringLiteral("bg_white")));
    // Stops here on a wrong size, because largestDifference() reads both images at the same
    // coordinates.
    ASSERT_EQ(cover.size(), QSize(600, 360));
    ASSERT_EQ(print.size(), QSize(600, 360));
    // The nodes are laid over the background as a layer of their own, as the canvas composes them:
    // at most a rounding step apart on anti-aliased edges.
    EXPECT_LE(largestDifference(cover, paintedAtOnce(controller, Qt::transparent, true)), 1);
    // The print image is expected on white paper without the yellow background, the cover on clear
    // paper with it.
    EXPECT_LE(largestDifference(print, paintedAtOnce(controller, Qt::white, false)), 1);
    EXPECT_TRUE(cover.hasAlphaChannel()) << "the background is half clear";
    EXPECT_FALSE(print.hasAlphaChannel());
}

TEST(ImageBound, AdmitsOnlyFiniteSizesWithinItsPixelCount)
{
    // 4096 x 8192 is the bound exactly.
    ASSERT_EQ(ImageBound::maxPixels, 4096.0 * 8192);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const struct
    {
        QSizeF pixels;
        bool admitted;
        const char *what;
    } rows[] = {
        {QSizeF(4096, 8192), true, "exactly the bound"},
        {QSizeF(4096, 8193), false, "one row past it"},
        {QSizeF(4095.5, 8192), true, "a part pixel counts as a whole one"},
        {QSizeF(4096.5, 8192), false, "and may take it past"},
        {QSizeF(ImageBound::maxPixels * 2, 0.25), false, "a side too long, however thin"},
        {QSizeF(0, 0), true, "nothing to make"},
        {QSizeF(nan, 10), false, "not a number"},
        {QSizeF(infinity, 10), false, "infinite"},
        {QSizeF(-5, 10), false, "negative"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(ImageBound::admits(row.pixels), row.admitted) << row.what;

    // The fitting scale brings a size within the bound and no further than needed.
    for (const QSizeF pixels : {QSizeF(57600, 57600), QSizeF(1e9, 3), QSizeF(20000, 3000)}) {
        const double scale = ImageBound::fittingScale(pixels);
        EXPECT_TRUE(ImageBound::admits(pixels * scale)) << pixels.width() << " x " << pixels.height();
        EXPECT_FALSE(ImageBound::admits(pixels * (scale * 1.01))) << pixels.width() << " x " << pixels.height();
    }
    // A size that already fits is left at full scale, not enlarged; sizes that are not finite give
    // 0, meaning no scale will do.
    EXPECT_EQ(ImageBound::fittingScale(QSizeF(600, 360)), 1);
    EXPECT_EQ(ImageBound::fittingScale(QSizeF(infinity, 1)), 0);
    EXPECT_EQ(ImageBound::fittingScale(QSizeF(nan, nan)), 0);
}

TEST(LabelImages, ALabelTooLargeForItsImagesMakesNoneAndIsLeftAsItWasUntilAskedForSmallerOnes)
{
    // 4.8 m a side: 57,600 pixels a side at twelve pixels a millimetre.
    InfiniteCanvasController controller(false, QSizeF(4800, 4800));
    controller.add(BoxNode::make(QStringLiteral("A"), QRectF(10, 10, 40, 20)));
    controller.updateHandleMetrics();
    controller.select(QStringLiteral("A"));
    EXPECT_TRUE(controller.screenshotToImage().isEmpty());
    // The size is refused before the capture starts, so neither the selection nor the
    // screenshotting flag is touched.
    EXPECT_TRUE(controller.hasSelection()) << "nothing was prepared for a capture";
    EXPECT_FALSE(controller.screenshotting());
    EXPECT_FALSE(controller.admitsPrintPage(PrintRaster{203, 203, true}));
    // The page is refused in the same way as the images: admitsPrintPage() says no beforehand, and
    // printPage() returns a null image.
    EXPECT_TRUE(controller.printPage(PrintRaster{203, 203, true}).isNull());

    const double scale = controller.labelImageScale();
    // Zero would mean that no image can be made, and 1 is the full size just refused, so a usable
    // scale lies strictly between them.
    ASSERT_GT(scale, 0);
    ASSERT_LT(scale, 1);
    const QHash<QString, QByteArray> images = controller.screenshotToImage(
        {InfiniteCanvasController::LabelImage::Cover, InfiniteCanvasController::LabelImage::Print}, scale);
    ASSERT_EQ(images.size(), 2);
    // Images that stand for the label: as large as that allows, well within the bound.
    const QImage cover = decode(images.value(QStringLiteral("bg_image")));
    // The scale aims at standInPixels, a separate limit from maxPixels, and whole-pixel rounding
    // may cost less than one percent of it. The product is taken in double, so large sides cannot
    // overflow an int.
    EXPECT_LE(double(cover.width()) * cover.height(), ImageBound::standInPixels);
    EXPECT_GT(double(cover.width()) * cover.height(), ImageBound::standInPixels * 0.99);
    EXPECT_EQ(cover.size(), decode(images.value(QStringLiteral("bg_white"))).size());
}
