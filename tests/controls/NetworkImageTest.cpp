/*
 * Loads pictures from a fake server, from memory and from disk, and checks what the image widgets
 * end up showing. The fixture registers a good PNG, an undecodable one and an SVG, and options()
 * turns a path into a request for a 100 by 100 box. A test builds a widget from that and lets
 * settlesOn() run until loading has ended before comparing the state. The last test needs no
 * server and checks only how a picture is fitted into a box.
 */
#include "FakeService.h"
#include "design/BWNetworkImage.h"
#include "design/BWNetworkLocalImage.h"
#include "design/BWSvgSource.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Encodes in memory, so no image files are needed. A new QImage has undefined pixels until it is
// filled.
QByteArray pngBytes(QSize size, QColor color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QPixmap solid(QColor color)
{
    QPixmap pixmap(10, 10);
    pixmap.fill(color);
    return pixmap;
}

// Twice as wide as high on purpose: in a square box a contained drawing leaves bands above and
// below, which a stretched one would not.
const QByteArray svgText = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10"><rect width="20" height="10" fill="red"/></svg>)";

struct NetworkImageTest : ::testing::Test
{
    FakeService server;

    // "/broken.png" is delivered with an image type but cannot be decoded, while "/missing.png" is
    // not registered at all. The two cover a failed decode and a failed request.
    NetworkImageTest()
    {
        server.listen();
        server.serveFile(QStringLiteral("/pic.png"), pngBytes(QSize(30, 20), Qt::green), "image/png");
        server.serveFile(QStringLiteral("/broken.png"), "this is not a picture", "image/png");
        server.serveFile(QStringLiteral("/logo.svg"), svgText, "image/svg+xml");
    }

    // An empty path gives an empty URL, not the server's base address, so it stands for "no
    // address" and not for a failing request.
    BWNetworkImageOptions options(const QString &path, bool withPlaceholder = true, bool withError = true) const
    {
        BWNetworkImageOptions o;
        o.url = path.isEmpty() ? QString() : server.baseUrl() + path;
        o.width = 100;
        o.height = 100;
        if (withPlaceholder)
            o.placeholder = solid(Qt::gray);
        if (withError)
            o.errorImage = solid(Qt::red);
        return o;
    }
};

// Waits only for loading to end and then compares once, so a wrong final state fails at once
// instead of using up the timeout.
bool settlesOn(const BWNetworkImage &image, BWNetworkImage::Shown shown)
{
    return waitFor([&] { return !image.loading(); }) && image.shown() == shown;
}

// An SVG source standing in for the label library's file cache.
class CountingSvgSource : public BWSvgSource
{
public:
    int calls = 0;
    // Answers from the event loop, as a real load would. Because the timer is tied to the context
    // object, done is not called if that object is destroyed first. The address is ignored.
    void loadSvg(const QUrl &, QObject *context, std::function<void(std::optional<QByteArray>)> done) override
    {
        ++calls;
        QTimer::singleShot(0, context, [done] { done(svgText); });
    }
};

} // namespace

TEST_F(NetworkImageTest, ShowsThePlaceholderWhileLoadingThenThePicture)
{
    BWNetworkImage image(options(QStringLiteral("/pic.png")));
    // Checked before the event loop has run, so the server's answer cannot have been handled yet.
    EXPECT_EQ(image.shown(), BWNetworkImage::Shown::placeholder);
    EXPECT_TRUE(image.loading());
    ASSERT_TRUE(settlesOn(image, BWNetworkImage::Shown::picture));
    // The picture keeps its own pixel size; the widget takes its size from the options.
    EXPECT_EQ(image.picture().size(), QSize(30, 20));
    EXPECT_EQ(image.size(), QSize(100, 100));
}

TEST_F(NetworkImageTest, AnImageClosedWhileLoadingIgnoresTheAnswer)
{
    auto closed = std::make_unique<BWNetworkImage>(options(QStringLiteral("/pic.png")));
    // Destroys the widget before the event loop has handled any answer to its request.
    closed.reset();
    // A later image settling means the event loop has run past the first request's end.
    BWNetworkImage later(options(QStringLiteral("/pic.png")));
    EXPECT_TRUE(settlesOn(later, BWNetworkImage::Shown::picture));
}

TEST_F(NetworkImageTest, FailedLoadsShowTheErrorPictureThenThePlaceholderThenNothing)
{
    // After a failed load the error picture comes first, then the placeholder, then the empty box.
    // Without an address the first two swap places, as the next test shows.
    const struct
    {
        QString path;
        bool placeholder;
        bool error;
        BWNetworkImage::Shown shown;
    } cases[] = {
        {QStringLiteral("/missing.png"), true, true, BWNetworkImage::Shown::errorImage},
        {QStringLiteral("/missing.png"), true, false, BWNetworkImage::Shown::placeholder},
        {QStringLiteral("/missing.png"), false, false, BWNetworkImage::Shown::emptyBox},
        {QStringLiteral("/broken.png"), true, true, BWNetworkImage::Shown::errorImage},
    };
    for (const auto &c : cases) {
        BWNetworkImage image(options(c.path, c.placeholder, c.error));
        EXPECT_TRUE(settlesOn(image, c.shown)) << c.path.toStdString() << " " << c.placeholder << c.error;
    }
}

TEST_F(NetworkImageTest, WithoutAddressShowsPlaceholderElseErrorElseEmpty)
{
    // No waiting here: without an address the constructor already leaves the widget in its final
    // state.
    EXPECT_EQ(BWNetworkImage(options({}, true, true)).shown(), BWNetworkImage::Shown::placeholder);
    EXPECT_EQ(BWNetworkImage(options({}, false, true)).shown(), BWNetworkImage::Shown::errorImage);
    EXPECT_EQ(BWNetworkImage(options({}, false, false)).shown(), BWNetworkImage::Shown::emptyBox);
}

TEST_F(NetworkImageTest, RefusesAddressesOutsideHttpsAndLoopback)
{
    // These options carry both a placeholder and an error picture, so ending on the error picture
    // means the address was refused, not treated as absent.
    BWNetworkImageOptions o = options({});
    o.url = QStringLiteral("file:///etc/hostname");
    BWNetworkImage local(o);
    EXPECT_TRUE(settlesOn(local, BWNetworkImage::Shown::errorImage));
    o.url = QStringLiteral("http://192.0.2.1/a.png");
    BWNetworkImage plainHttp(o);
    EXPECT_TRUE(settlesOn(plainHttp, BWNetworkImage::Shown::errorImage));
    EXPECT_EQ(server.requests().size(), 0);
}

TEST_F(NetworkImageTest, SvgAddressesAreDrawnAsVectorDrawings)
{
    // The cases fix a plain text match: ".svg" or ".SVG" counts anywhere in the address, even in a
    // folder name, while the mixed case ".Svg" does not.
    const struct
    {
        QString url;
        bool svg;
    } cases[] = {
        {QStringLiteral("https://a.example/LOGO.SVG?v=2"), true},
        {QStringLiteral("https://a.example/svgs/x.png"), false},
        {QStringLiteral("https://a.example/.svgs/x.png"), true},
        {QStringLiteral("https://a.example/x.Svg"), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BWNetworkImage::isSvg(c.url), c.svg) << c.url.toStdString();

    BWNetworkImage direct(options(QStringLiteral("/logo.svg")));
    EXPECT_EQ(direct.shown(), BWNetworkImage::Shown::placeholder);
    EXPECT_TRUE(settlesOn(direct, BWNetworkImage::Shown::drawing));
    // The 20 by 10 drawing is scaled by 5 to 100 by 50 and covers y from 25 to 75. So (50, 50) is
    // red and (50, 5) lies in the band above.
    const QImage painted = direct.grab().toImage();
    EXPECT_EQ(painted.pixelColor(50, 50), QColor(Qt::red));
    EXPECT_NE(painted.pixelColor(50, 5), QColor(Qt::red)) << "a 2:1 drawing is contained, not stretched";

    CountingSvgSource cache;
    BWSvgSource::install(&cache);
    // The server has no such path, so a drawing can only have come from the installed source.
    BWNetworkImage cached(options(QStringLiteral("/elsewhere.svg")));
    EXPECT_TRUE(settlesOn(cached, BWNetworkImage::Shown::drawing));
    // The installed source is a local object, so it has to be taken out before it goes out of
    // scope.
    BWSvgSource::install(nullptr);
    EXPECT_EQ(cache.calls, 1);
}

TEST_F(NetworkImageTest, LocalImageReadsBytesTrustedFilesOrTheNetwork)
{
    EXPECT_TRUE(BWNetworkLocalImage::isLocal(QStringLiteral("C:\\Users\\ann\\logo.png")));
    EXPECT_FALSE(BWNetworkLocalImage::isLocal(QStringLiteral("https://cdn.example.com/logo.png")));
    EXPECT_FALSE(BWNetworkLocalImage::isLocal(QString()));

    // Bytes are decoded during construction, so the picture can be read without waiting.
    BWNetworkLocalImage fromBytes(QString(), pngBytes(QSize(8, 4), Qt::blue));
    EXPECT_EQ(fromBytes.picture().size(), QSize(8, 4));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("logo.png"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(pngBytes(QSize(6, 6), Qt::blue));
    // Closing flushes the data, so the file is complete when the widgets below read it.
    out.close();
    EXPECT_EQ(BWNetworkLocalImage(file, {}, BWPathOrigin::userOrApplication).picture().size(), QSize(6, 6));
    // Same file as in the line above; only the stated origin differs, and that alone leaves the
    // picture null.
    EXPECT_TRUE(BWNetworkLocalImage(file, {}, BWPathOrigin::untrusted).picture().isNull());
    EXPECT_TRUE(BWNetworkLocalImage(dir.filePath(QStringLiteral("gone.png")), {}, BWPathOrigin::userOrApplication)
                    .picture()
                    .isNull());

    // A web address goes to the network image, which refuses ftp without any request.
    BWNetworkLocalImage web(QStringLiteral("ftp://files.example.org/logo.png"));
    ASSERT_NE(web.networkImage(), nullptr);
    EXPECT_TRUE(web.picture().isNull());
    // No placeholder or error picture was given, so a refused address ends on the empty box.
    EXPECT_TRUE(settlesOn(*web.networkImage(), BWNetworkImage::Shown::emptyBox));
}

TEST(ContainedPictureTest, ContainFillsTheBoxAndScaleDownNeverEnlarges)
{
    struct Case
    {
        QSizeF picture;
        PictureFit fit;
        QRectF expected;
    };
    const QRectF box(0, 0, 100, 50);
    // The scale is the smaller of the two side ratios. For 200 by 50 that is 100/200 = 0.5, giving
    // 100 by 25 centred at y = 12.5. For 20 by 10, contain enlarges by 5, while scaleDown stays at
    // 1 and centres it at (40, 20). When a picture has to shrink, both fits agree.
    const Case cases[] = {
        {{20, 10}, PictureFit::contain, {0, 0, 100, 50}},
        {{20, 10}, PictureFit::scaleDown, {40, 20, 20, 10}},
        {{200, 50}, PictureFit::scaleDown, {0, 12.5, 100, 25}},
        {{100, 100}, PictureFit::contain, {25, 0, 50, 50}},
        {{100, 100}, PictureFit::scaleDown, {25, 0, 50, 50}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(containedRect(c.picture, box, Qt::AlignCenter, c.fit), c.expected) << c.picture.width() << "x" << c.picture.height();
}
