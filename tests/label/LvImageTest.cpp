// Image sources: their JSON, loading with the loaded bytes kept, the SVG target size, equality and
// the refusal of what a document must not make the program read, or fetch off the application's
// thread.
#include "FakeService.h"
#include "ImageTestSupport.h"
#include "LabelJsonError.h"
#include "image/LvImage.h"
#include "image/PictureLimits.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QThread>

#include <limits>

namespace {

// A blue rectangle that fills its whole 200 by 100 drawing, so a pixel at the centre is blue at
// whatever scale it is rendered.
const char *tinySvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100"><rect width="200" height="100" fill="#00f"/></svg>)";

// result() rethrows an error stored in the future, so a failed load ends the calling test with
// that error.
LvImageFrame loaded(const std::shared_ptr<LvImage> &image)
{
    QFuture<LvImageFrame> future = image->loadImage();
    EXPECT_TRUE(waitFor(future));
    return future.result();
}

// Gives the message of a load that must fail. If the load succeeds the text is empty, and the
// callers' searches for a part of the message then fail.
std::string loadFailure(const std::shared_ptr<LvImage> &image)
{
    QFuture<LvImageFrame> future = image->loadImage();
    EXPECT_TRUE(waitFor(future));
    try {
        // A stored exception is rethrown by the future, here or at result(), which is what brings
        // a load error to the catch below.
        future.waitForFinished();
        future.result();
    } catch (const std::exception &error) {
        return error.what();
    }
    return {};
}

} // namespace

TEST(LvImageTest, BytesSourceWritesItsBytesUnderDataAndNoLoadedBytes)
{
    // "YWJj" is the Base64 form of "abc". The bytes appear as the source under "data", while
    // "img_bytes" stays null because nothing has been loaded yet.
    auto image = LvImage::create(QByteArray("abc"), QStringLiteral("n"), std::nullopt, LvImageType::Bytes,
                                 LvImage::Options{.scale = 2.0, .svgSize = QSizeF(3, 4)});
    EXPECT_EQ(image->toJson().dump(),
              R"({"data":"YWJj","scale":2.0,"svg_size":{"width":3.0,"height":4.0},"type":"bytes","headers":null,)"
              R"("img_bytes":null,"name":"n","path":null})");
    const auto back = LvImage::fromJson(image->toJson());
    // The bytes read back lie in a buffer of their own, so the comparison has to look at their
    // contents, which the true asks for.
    EXPECT_TRUE(back->isEqual(*image, true));
    EXPECT_EQ(std::get<QByteArray>(back->data()), QByteArray("abc"));
}

// Unlike the doubles of a size, the scale may be stored as an integer: 1 is accepted, and -2 is
// refused for its sign. A missing scale is an error, whereas an unknown type falls back to
// Network.
TEST(LvImageTest, ReadingChecksScaleAndDefaultsTheType)
{
    EXPECT_THROW(LvImage::fromJson(Json{{"data", "x"}}), LabelJsonError);
    // The scale is the picture's pixel ratio: only a finite one above zero is read.
    for (const double scale : {0.0, -0.0, -1.5, std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(scale);
        // The records are built as values and not parsed, since JSON text can't express infinity
        // or NaN. Negative zero is refused along with zero.
        EXPECT_THROW(LvImage::fromJson(Json{{"data", "x"}, {"scale", scale}}), LabelJsonError);
    }
    EXPECT_THROW(LvImage::fromJson(Json{{"data", "x"}, {"scale", -2}}), LabelJsonError);
    EXPECT_DOUBLE_EQ(LvImage::fromJson(Json{{"data", "x"}, {"scale", 1e-3}})->scale(), 1e-3);
    const auto image = LvImage::fromJson(Json{{"data", "x"}, {"scale", 1}, {"type", "odd"}});
    EXPECT_EQ(image->type(), LvImageType::Network);
    EXPECT_EQ(std::get<QString>(image->data()), QStringLiteral("x"));
}

// A record that carries its loaded bytes is complete in itself. For both types the address is one
// that must not be contacted or opened, so the picture can only come from "img_bytes".
TEST(LvImageTest, LoadedBytesFromJsonAreDecodedWithoutTouchingTheSource)
{
    QTemporaryDir dir;
    const QByteArray png = pngBytes(QSize(7, 5));
    for (const char *type : {"network", "file"}) {
        const auto image = LvImage::fromJson(Json{{"data", "https://203.0.113.9/never.png"},
                                                  {"scale", 1.0},
                                                  {"type", type},
                                                  {"img_bytes", png.toBase64().toStdString()}});
        QByteArray reported;
        // The callback also receives bytes that came with the record, not just freshly fetched
        // ones.
        image->imageBytesLoadComponent([&](const QByteArray &bytes) { reported = bytes; });
        QFuture<LvImageFrame> future = image->loadImage();
        // Asserted without waiting: decoding kept bytes must be done when loadImage returns.
        // Stopping here also keeps result() from blocking on a load that was started after all.
        ASSERT_TRUE(future.isFinished()) << type;
        EXPECT_EQ(future.result().image.size(), QSize(7, 5));
        EXPECT_EQ(reported, png);
    }
}

TEST(LvImageTest, SvgTargetSizeKeepsProportionsAndScalesPixels)
{
    // The proportions are kept, so one side of the box decides. In 300 by 300 it is the height:
    // 100 to 300 is a factor of 3, and the width of 600 goes beyond the box. In 300 by 400 it is
    // the width: 200 to 300 is a factor of 1.5, giving 300 by 150.
    EXPECT_EQ(LvImage::svgTargetSize(QSizeF(200, 100), QSizeF(300, 300)), QSizeF(600, 300));
    EXPECT_EQ(LvImage::svgTargetSize(QSizeF(200, 100), QSizeF(300, 400)), QSizeF(300, 150));
    EXPECT_EQ(LvImage::svgTargetSize(QSizeF(200, 100), std::nullopt), QSizeF(200, 100));

    auto image = LvImage::create(QString::fromLatin1(tinySvg), std::nullopt, std::nullopt, LvImageType::SvgString,
                                 LvImage::Options{.scale = 3.0, .svgSize = QSizeF(300, 300)});
    const LvImageFrame frame = loaded(image);
    // The target of 600 by 300 is multiplied by the scale of 3, and the same 3 becomes the image's
    // pixel ratio.
    EXPECT_EQ(frame.image.size(), QSize(1800, 900));
    EXPECT_DOUBLE_EQ(frame.image.devicePixelRatio(), 3.0);
    EXPECT_EQ(frame.image.pixelColor(900, 450), QColor(0, 0, 255));
    // What is kept is the SVG text itself, not the rendered pixels.
    EXPECT_EQ(image->loadedBytes(), QByteArray(tinySvg));
}

// Drawn at full size this would be 10,000,100,000 pixels. The sides are scaled down, and rounding
// a side up after that can push the product over a limit that the unrounded sides respect.
TEST(LvImageTest, AHugeDrawingRoundedUpStaysWithinThePixelLimit)
{
    const QString svg = QStringLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100001" height="100000"/>)");
    auto image = LvImage::create(svg, std::nullopt, std::nullopt, LvImageType::SvgString);
    const QSize pixels = loaded(image).image.size();
    // Widened before multiplying, so that the product can't overflow an int.
    EXPECT_LE(static_cast<qint64>(pixels.width()) * pixels.height(), PictureLimits::maxRenderPixels);
    EXPECT_EQ(pixels, QSize(4096, 4095));
}

TEST(LvImageTest, EqualityComparesBytesAndHashFollowsEquality)
{
    // Copies of a QByteArray share one buffer until one is changed, so the first two images hold
    // the same array and the third an equal array of its own.
    const QByteArray shared("abcd");
    auto a = LvImage::create(shared, QStringLiteral("a"), std::nullopt, LvImageType::Bytes);
    auto sameArray = LvImage::create(shared, QStringLiteral("b"), std::nullopt, LvImageType::Bytes);
    auto copy = LvImage::create(QByteArray("abcd"), std::nullopt, std::nullopt, LvImageType::Bytes);
    auto reordered = LvImage::create(QByteArray("dcba"), std::nullopt, std::nullopt, LvImageType::Bytes);

    EXPECT_TRUE(*a == *sameArray);
    EXPECT_EQ(a->hashCode(), sameArray->hashCode());
    // The plain operator tells apart equal bytes in separate buffers; isEqual with true compares
    // the contents. The hash must agree for both, so it can't depend on the buffer's address.
    EXPECT_FALSE(*a == *copy);
    EXPECT_TRUE(a->isEqual(*copy, true));
    EXPECT_EQ(a->hashCode(), copy->hashCode());
    // Same length and same letters in another order, which a comparison by length or sum would
    // miss.
    EXPECT_FALSE(a->isEqual(*reordered, true));

    auto text = LvImage::create(QStringLiteral("https://x/a.png"), QStringLiteral("one"), std::nullopt, LvImageType::Network);
    auto renamed = LvImage::create(QStringLiteral("https://x/a.png"), QStringLiteral("two"), std::nullopt, LvImageType::Network);
    auto otherScale = LvImage::create(QStringLiteral("https://x/a.png"), std::nullopt, std::nullopt, LvImageType::Network,
                                      LvImage::Options{.scale = 2.0});
    // The name takes no part in equality, but the scale does, as the last check shows.
    EXPECT_TRUE(*text == *renamed);
    EXPECT_EQ(text->hashCode(), renamed->hashCode());
    EXPECT_FALSE(*text == *otherScale);
}

TEST(LvImageTest, DocumentFilesAndRefusedAddressesAreNotRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("secret.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A real picture is written, so that a refusal can't be mistaken for a missing or undecodable
    // file.
    file.write(pngBytes(QSize(4, 4)));
    file.close();

    for (const char *type : {"file", "svgFile"}) {
        // Reading through fromJson marks the path as coming from a document; such an image must
        // not open local files.
        const auto image = LvImage::fromJson(Json{{"data", path.toStdString()}, {"scale", 1.0}, {"type", type}});
        EXPECT_NE(loadFailure(image).find("Content: "), std::string::npos) << type;
        EXPECT_FALSE(image->loadedBytes());
    }
    // These images are made by create and not from a document, and the addresses are refused all
    // the same: a local file, plain http to an outside host, and ftp even to the local machine.
    for (const QString &address : {QStringLiteral("file://") + path, QStringLiteral("http://example.com/a.png"),
                                   QStringLiteral("ftp://127.0.0.1/a.png")}) {
        const auto image = LvImage::create(address, std::nullopt, std::nullopt, LvImageType::Network);
        EXPECT_NE(loadFailure(image).find("address refused"), std::string::npos) << address.toStdString();
    }
}

// Gives each test its own fake service, so recorded requests don't carry over from one test to the
// next.
class LvImageNetworkTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp makes googletest skip the test body, so no test runs against a
    // service that isn't listening.
    void SetUp() override { ASSERT_TRUE(service.listen()); }
    QString address(const char *path) const { return service.baseUrl() + QString::fromLatin1(path); }
    FakeService service;
};

// The first load fetches the picture and keeps its bytes, and the second decodes those: hence two
// frames, but one callback and one request.
TEST_F(LvImageNetworkTest, WebPictureLoadsOnceWithItsHeaders)
{
    const QByteArray png = pngBytes(QSize(9, 3));
    service.serveFile(QStringLiteral("/files/a.png"), png, "image/png");
    // Headers given in code are sent with the request, in contrast to those read from a document.
    auto image = LvImage::create(address("/files/a.png"), std::nullopt, std::nullopt, LvImageType::Network,
                                 LvImage::Options{.headers = LvImage::Headers{{QStringLiteral("X-Token"), QStringLiteral("t1")}}});
    int calls = 0;
    image->imageBytesLoadComponent([&](const QByteArray &) { ++calls; });
    EXPECT_EQ(loaded(image).image.size(), QSize(9, 3));
    EXPECT_EQ(loaded(image).image.size(), QSize(9, 3));
    EXPECT_EQ(calls, 1);
    // Asserted, because the next line indexes into the list.
    ASSERT_EQ(service.requestsTo(QStringLiteral("/files/a.png")).size(), 1);
    EXPECT_EQ(service.requestsTo(QStringLiteral("/files/a.png"))[0].header("X-Token"), QByteArray("t1"));
    // The JSON now contains the fetched bytes, so the image read back has them without a request.
    EXPECT_EQ(LvImage::fromJson(image->toJson())->loadedBytes(), png);
}

// Headers from a record are kept and written out again unchanged, but they don't reach the server.
// The record names no type, so it loads as a network picture.
TEST_F(LvImageNetworkTest, HeadersFromADocumentAreNotSent)
{
    service.serveFile(QStringLiteral("/files/a.png"), pngBytes(QSize(2, 2)), "image/png");
    const auto image = LvImage::fromJson(Json{{"data", address("/files/a.png").toStdString()},
                                              {"scale", 1.0},
                                              {"headers", {{"X-Token", "t1"}}}});
    loaded(image);
    ASSERT_EQ(service.requests().size(), 1);
    EXPECT_FALSE(service.requests()[0].header("X-Token"));
    EXPECT_EQ(image->toJson()["headers"], (Json{{"X-Token", "t1"}}));
}

TEST_F(LvImageNetworkTest, MissingOrEmptyPictureFailsAndStaysUnloaded)
{
    service.serveFile(QStringLiteral("/files/empty.png"), QByteArray(), "image/png");
    const auto missing = LvImage::create(address("/files/none.png"), std::nullopt, std::nullopt, LvImageType::Network);
    // Nothing is served under this path, and the status code must show up in the message.
    EXPECT_NE(loadFailure(missing).find("404"), std::string::npos);
    EXPECT_FALSE(missing->loadedBytes());
    const auto empty = LvImage::create(address("/files/empty.png"), std::nullopt, std::nullopt, LvImageType::Network);
    // A successful answer with an empty body counts as a failed load, too.
    EXPECT_NE(loadFailure(empty).find("NetworkImage is an empty file: "), std::string::npos);
}

TEST_F(LvImageNetworkTest, APictureIsNotFetchedOffTheApplicationsThread)
{
    // The picture is available, so a failure can't be blamed on a missing file.
    service.serveFile(QStringLiteral("/files/a.png"), pngBytes(QSize(2, 2)), "image/png");
    // Written on the worker thread and read after wait() has returned, so the two accesses can't
    // overlap.
    std::string failure;
    QThread worker;
    // The direct connection runs the lambda on the thread that emits started, which is the worker.
    // The QThread object itself belongs to the test's thread, so a queued call would land there
    // and sit behind the blocking wait below.
    QObject::connect(
        &worker, &QThread::started, &worker,
        [&] {
            // A label rendered on a worker thread draws what its document carries.
            const auto image = LvImage::create(address("/files/a.png"), std::nullopt, std::nullopt, LvImageType::Network);
            failure = loadFailure(image);
            // Ends the worker's event loop; without it the thread would keep running and the wait
            // would time out.
            worker.quit();
        },
        Qt::DirectConnection);
    worker.start();
    ASSERT_TRUE(worker.wait(std::chrono::minutes(1)));
    EXPECT_NE(failure.find("not fetched off the application's thread"), std::string::npos) << failure;
    // The refusal must come before any request goes out, not after an answer has arrived.
    EXPECT_TRUE(service.requests().isEmpty());
}
