// The crop of the crop editor on real pictures: a 40 by 30 picture with four coloured corners
// cropped and turned, an orientation-tagged JPEG turned upright, a 3-frame GIF kept animated.
#include "ImageCropData.h"
#include "PictureSamples.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>

namespace {

const QColor red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255), yellow(255, 255, 0);

// The JPEG with an EXIF block that holds only the orientation tag, right after its start marker.
QByteArray withOrientation(const QByteArray &jpeg, quint8 orientation)
{
    const QByteArray tiff = QByteArray("MM\0*\0\0\0\x08", 8) + QByteArray("\0\x01", 2) // one entry
                            + QByteArray("\x01\x12\0\x03\0\0\0\x01\0", 9) + char(orientation) + QByteArray("\0\0", 2)
                            + QByteArray("\0\0\0\0", 4); // no next directory
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    const int length = int(payload.size()) + 2;
    const QByteArray segment = QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + payload;
    return jpeg.left(2) + segment + jpeg.mid(2);
}

bool near(QColor shown, QColor expected)
{
    return qAbs(shown.red() - expected.red()) < 40 && qAbs(shown.green() - expected.green()) < 40
           && qAbs(shown.blue() - expected.blue()) < 40;
}

// The colours 2 px inside each corner: top left, top right, bottom left, bottom right.
QList<QColor> corners(const QImage &image)
{
    const int r = image.width() - 3;
    const int b = image.height() - 3;
    return {image.pixelColor(2, 2), image.pixelColor(r, 2), image.pixelColor(2, b), image.pixelColor(r, b)};
}

void expectCorners(const QImage &image, const QList<QColor> &expected, const char *what)
{
    const QList<QColor> shown = corners(image);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(near(shown[i], expected[i])) << what << " corner " << i << ": " << shown[i].name().toStdString()
                                                 << " instead of " << expected[i].name().toStdString();
}

} // namespace

TEST(CropImageData, TurnsAndCutsThePictureInWholePixels)
{
    const QImage source = cornersPicture();
    const QByteArray png = encodedPicture(source, "png");
    const struct
    {
        const char *name;
        QRectF crop;
        bool needCrop;
        int angle;
        QSize size;
        QList<QColor> corners;
    } rows[] = {
        {"untouched", QRectF(0, 0, 40, 30), false, 0, QSize(40, 30), {red, green, blue, yellow}},
        {"turned right", QRectF(0, 0, 40, 30), false, 90, QSize(30, 40), {blue, red, yellow, green}},
        {"turned left", QRectF(0, 0, 40, 30), false, -90, QSize(30, 40), {green, yellow, red, blue}},
        {"upside down", QRectF(0, 0, 40, 30), false, 180, QSize(40, 30), {yellow, blue, green, red}},
        // Left 4.5 and top 3.9 fall to 4 and 3; width 33.7 and height 17.2 to 33 and 17.
        {"cut", QRectF(QPointF(4.5, 3.9), QPointF(38.2, 21.1)), true, 0, QSize(33, 17), {red, green, blue, yellow}},
        {"cut and turned", QRectF(QPointF(4.5, 3.9), QPointF(38.2, 21.1)), true, 90, QSize(17, 33), {blue, red, yellow, green}},
    };
    for (const auto &row : rows) {
        const std::optional<ImageEditInfo> info = cropImageData({png, row.crop, {row.needCrop, row.angle}});
        ASSERT_TRUE(info.has_value()) << row.name;
        QByteArray format;
        const QList<QImage> read = framesOf(info->bytes, &format);
        ASSERT_EQ(read.size(), 1) << row.name;
        EXPECT_EQ(format, "png") << row.name;
        EXPECT_EQ(read.first().size(), row.size) << row.name;
        expectCorners(read.first(), row.corners, row.name);
    }

    // Every pixel of the cut and turned picture comes from its place in the source: a quarter
    // turn right puts the cut's bottom-left pixel at the top left.
    const QImage turned =
        framesOf(cropImageData({png, QRectF(QPointF(4.5, 3.9), QPointF(38.2, 21.1)), {true, 90}})->bytes).first();
    int wrong = 0;
    for (int y = 0; y < 33; ++y) {
        for (int x = 0; x < 17; ++x) {
            if (turned.pixel(x, y) != source.pixel(4 + y, 3 + 16 - x))
                ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(CropImageData, TheOrientationTagTurnsTheJpegUpright)
{
    // Tag 6: the stored pixels are to be shown turned a quarter right.
    const QByteArray jpeg = withOrientation(encodedPicture(cornersPicture(), "jpeg"), 6);
    const std::optional<ImageEditInfo> whole = cropImageData({jpeg, QRectF(0, 0, 30, 40), {false, 0}});
    ASSERT_TRUE(whole.has_value());
    QByteArray format;
    const QImage upright = framesOf(whole->bytes, &format).value(0);
    EXPECT_EQ(format, "png");
    EXPECT_EQ(upright.size(), QSize(30, 40));
    expectCorners(upright, {blue, red, yellow, green}, "upright");

    // The crop rectangle is in the upright picture: its left half is blue over yellow.
    const std::optional<ImageEditInfo> left = cropImageData({jpeg, QRectF(0, 0, 15, 40), {true, 0}});
    ASSERT_TRUE(left.has_value());
    const QImage half = framesOf(left->bytes).value(0);
    EXPECT_EQ(half.size(), QSize(15, 40));
    expectCorners(half, {blue, blue, yellow, yellow}, "left half");
}

TEST(CropImageData, AnAnimatedGifStaysAnimatedWithEveryFrameCutAndTurnedAlike)
{
    QFile file(QStringLiteral(APP_TEST_DATA "/three-frames.gif"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::optional<ImageEditInfo> info = cropImageData({file.readAll(), QRectF(2, 1, 36, 28), {true, 90}});
    ASSERT_TRUE(info.has_value());
    QByteArray format;
    QList<int> delays;
    const QList<QImage> read = framesOf(info->bytes, &format, &delays);
    EXPECT_EQ(format, "gif");
    ASSERT_EQ(read.size(), 3);
    EXPECT_EQ(delays, (QList<int>{100, 200, 300}));
    // Each frame's quadrants move on by one colour; the quarter turn moves its corners alike.
    const QList<QList<QColor>> expected = {{blue, red, yellow, green},
                                           {yellow, green, red, blue},
                                           {red, blue, green, yellow}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(read[i].size(), QSize(28, 36));
        expectCorners(read[i], expected[i], "frame");
    }
}

TEST(CropImageData, WhatIsNoPictureOrNoPixelGivesNothing)
{
    const QByteArray png = encodedPicture(cornersPicture(), "png");
    EXPECT_FALSE(cropImageData({QByteArray("not a picture"), QRectF(0, 0, 10, 10), {false, 0}}).has_value());
    EXPECT_FALSE(cropImageData({QByteArray(), QRectF(), {false, 0}}).has_value());
    EXPECT_FALSE(cropImageData({png, QRectF(10.2, 10.2, 0.7, 5), {true, 0}}).has_value()) << "no whole pixel wide";
    EXPECT_FALSE(cropImageData({png, QRectF(50, 40, 10, 10), {true, 0}}).has_value()) << "outside the picture";
}
