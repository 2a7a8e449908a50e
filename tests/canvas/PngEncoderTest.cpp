// The PNG encoder of the label images: every kind of image decodes, with Qt and with libpng's own
// reader, to the pixels it was made from, and an opaque image is written without alpha.
#include "PngEncoder.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <png.h>

namespace {

// Straight ARGB, the form in which two images' pixels can be compared whatever their formats.
QImage comparable(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage decodedByQt(const QByteArray &png)
{
    return QImage::fromData(png, "PNG");
}

// libpng's simplified reader: a second decoder besides Qt's.
QImage decodedByLibpng(const QByteArray &png)
{
    png_image header{};
    header.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&header, png.constData(), static_cast<size_t>(png.size())))
        return {};
    header.format = PNG_FORMAT_RGBA;
    QImage image(static_cast<int>(header.width), static_cast<int>(header.height), QImage::Format_RGBA8888);
    if (!png_image_finish_read(&header, nullptr, image.bits(), static_cast<png_int_32>(image.bytesPerLine()), nullptr)) {
        png_image_free(&header);
        return {};
    }
    return image;
}

// The colour type in the IHDR chunk: 0 grey, 2 RGB, 6 RGBA.
int colourType(const QByteArray &png)
{
    return png.size() > 25 ? static_cast<unsigned char>(png.at(25)) : -1;
}

// Anti-aliased shapes in `ink` with a ramp of `ink`'s alpha, over `paper`.
QImage drawing(QImage::Format format, QColor paper, QColor ink)
{
    QImage image(61, 37, format);
    image.fill(paper);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink, 1.5));
    painter.drawEllipse(QRectF(3.3, 2.7, 40.2, 30.1));
    painter.drawLine(QPointF(0, 36), QPointF(60, 1));
    for (int x = 0; x < 61; ++x) {
        QColor faded = ink;
        faded.setAlpha(x * 255 / 60);
        painter.fillRect(QRect(x, 33, 1, 4), faded);
    }
    return image;
}

struct EncoderCase
{
    const char *name;
    QImage image;
    int colourType;
};

} // namespace

TEST(PngEncoder, EveryKindOfImageDecodesToItsOwnPixelsAndOnlyTranslucentOnesCarryAlpha)
{
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    const QColor transparent(Qt::transparent);
    const EncoderCase cases[] = {
        {"black on white", drawing(QImage::Format_ARGB32_Premultiplied, white, black), 0},
        {"grey shades in RGB32", drawing(QImage::Format_RGB32, QColor(200, 200, 200), QColor(30, 30, 30)), 0},
        {"red on white", drawing(QImage::Format_ARGB32_Premultiplied, white, QColor(220, 20, 60)), 2},
        {"blue on yellow in RGB888", drawing(QImage::Format_RGB888, QColor(Qt::yellow), QColor(Qt::blue)), 2},
        {"black on nothing", drawing(QImage::Format_ARGB32_Premultiplied, transparent, black), 6},
        {"green on half-clear red", drawing(QImage::Format_ARGB32_Premultiplied, QColor(255, 0, 0, 128),
                                            QColor(0, 160, 0, 200)), 6},
        {"straight alpha", drawing(QImage::Format_ARGB32, QColor(0, 0, 255, 10), QColor(250, 250, 0, 90)), 6},
    };
    for (const EncoderCase &row : cases) {
        SCOPED_TRACE(row.name);
        const QByteArray png = PngEncoder::encode(row.image);
        ASSERT_FALSE(png.isEmpty());
        EXPECT_EQ(colourType(png), row.colourType);
        const QImage byQt = decodedByQt(png);
        ASSERT_FALSE(byQt.isNull());
        EXPECT_EQ(byQt.hasAlphaChannel(), row.colourType == 6);
        EXPECT_EQ(comparable(byQt), comparable(row.image));
        EXPECT_EQ(comparable(decodedByLibpng(png)), comparable(row.image));
    }
}

TEST(PngEncoder, ANullImageGivesNothing)
{
    EXPECT_TRUE(PngEncoder::encode(QImage()).isEmpty());
}
