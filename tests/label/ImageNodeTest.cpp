// The image node: sizing from the picture, the fitted rectangle, which bytes it shows, its stored
// keys, web pictures fetched once into the document, and hostile pictures kept harmless.
#include "FakeService.h"
#include "ImageTestSupport.h"
#include "image/PictureLimits.h"
#include "image/SafeSvg.h"
#include "image/SvgCacheManager.h"
#include "node/ImageNode.h"
#include "node/LabelNodeReader.h"
#include "node/LvMaterialNode.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QTemporaryDir>

#include <functional>

namespace {

// A binary node keeps its picture as base64 text, so test pictures are encoded here into the form
// that the content, crop and effect options take.
QString base64Png(QSize size, QColor color = Qt::red)
{
    return QString::fromLatin1(pngBytes(size, color).toBase64());
}

// Passing no size leaves the node without a stored one, so that it must take its size from the
// picture. With a size, ratioBox decides whether that size may be corrected to the proportions of
// the picture.
ImageNode::Options binaryOptions(QSize picture, std::optional<QSizeF> size, bool ratioBox = true)
{
    ImageNode::Options options;
    options.node.canvas.size = size;
    options.content = base64Png(picture);
    options.ratioBox = ratioBox;
    return options;
}

// The CRC of a PNG chunk (type and data).
quint32 crc32(const QByteArray &bytes)
{
    // The register starts with all bits set and is inverted at the end, as the PNG checksum
    // requires; leaving out either step gives a value that a decoder rejects.
    quint32 crc = 0xFFFFFFFFu;
    for (char byte : bytes) {
        // Where char is signed, a byte such as 0x89 would widen to 0xFFFFFF89 and disturb the
        // upper bits of the register, hence the cast to unsigned first.
        crc ^= static_cast<uchar>(byte);
        // Bits are taken lowest first. Subtracting the low bit from zero gives a mask of all ones
        // or all zeros, so the polynomial is mixed in only when the bit shifted out was 1.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

// The background is white, so a pixel that is still white in the result means that the node drew
// nothing visible there.
QImage painted(const ImageNode &node, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    node.paint(painter);
    return image;
}

} // namespace

// The picture is twice as wide as it is high. With the ratio box on, the stored width of 100 stays
// and the height becomes 100 * 100 / 200 = 50; with it off, the square box is left alone.
TEST(ImageNodeTest, StoredSizeStaysUnlessRatioBoxDisagreesWithThePicture)
{
    ImageNode keeps(binaryOptions(QSize(200, 100), QSizeF(100, 100), false));
    keeps.init();
    EXPECT_EQ(keeps.size(), QSizeF(100, 100));

    ImageNode shrinks(binaryOptions(QSize(200, 100), QSizeF(100, 100)));
    shrinks.init();
    EXPECT_EQ(shrinks.size(), QSizeF(100, 50));
}

// On a label of 100 x 100 the limit is 90 x 90. A 40 x 20 picture fits and keeps its pixel size,
// while 400 x 200 is scaled by 90 / 400 = 0.225 to 90 x 45, so the ratio survives the limit.
TEST(ImageNodeTest, NewPictureTakesItsPixelSizeWithinNinetyPercentOfTheLabel)
{
    ImageNode::Options small = binaryOptions(QSize(40, 20), std::nullopt);
    small.templateSize = QSizeF(100, 100);
    ImageNode smallNode(small);
    smallNode.init();
    EXPECT_EQ(smallNode.size(), QSizeF(40, 20));

    ImageNode::Options large = binaryOptions(QSize(400, 200), std::nullopt);
    large.templateSize = QSizeF(100, 100);
    ImageNode largeNode(large);
    largeNode.init();
    EXPECT_EQ(largeNode.size(), QSizeF(90, 45));
}

// A 400 x 100 picture in a 100 x 100 box is scaled by the smaller factor, 0.25, to 100 x 25, and
// sits at the corner of the box instead of its centre. One quarter turn makes the ratio 100 to
// 400, which gives 25 x 100.
TEST(ImageNodeTest, OriginFillFitsAtTheTopLeftAndTurnsFlipTheRatio)
{
    ImageNode node(binaryOptions(QSize(4, 4), QSizeF(100, 100)));
    EXPECT_EQ(node.originFillRect(QSizeF(400, 100), QRectF(10, 20, 100, 100)), QRectF(10, 20, 100, 25));
    node.setQuarterTurns(1);
    EXPECT_EQ(node.originFillRect(QSizeF(400, 100), QRectF(0, 0, 100, 100)), QRectF(0, 0, 25, 100));

    // The ratio box is off so that the box stays square. The picture then covers only the top 25
    // rows: row 10 is red and row 40 keeps the white background.
    ImageNode::Options options = binaryOptions(QSize(400, 100), QSizeF(100, 100), false);
    options.fill = ImageFill::Origin;
    ImageNode origin(options);
    origin.init();
    const QImage image = painted(origin, QSize(100, 100));
    EXPECT_EQ(image.pixelColor(50, 10), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(50, 40), QColor(Qt::white));
}

// The effect picture comes before the crop, and the crop before the content. Choosing the original
// effect type skips the stored effect without removing it, and clearing the crop uncovers the
// content. The words "effect" and "clip" are no pictures, which does not matter here because init
// is not called and nothing is decoded.
TEST(ImageNodeTest, ShownBytesFollowEffectAndCrop)
{
    ImageNode::Options options = binaryOptions(QSize(1, 1), QSizeF(10, 10));
    options.effectContent = QString::fromLatin1(QByteArray("effect").toBase64());
    options.clipContent = QString::fromLatin1(QByteArray("clip").toBase64());
    ImageNode node(options);
    EXPECT_EQ(node.getBinaryImage(), QByteArray("effect"));
    node.setEffectType(NodeImageEffectType::Original);
    EXPECT_EQ(node.getBinaryImage(), QByteArray("clip"));
    node.setClipContent(std::nullopt);
    EXPECT_EQ(node.getBinaryImage(), pngBytes(QSize(1, 1)));
}

// Setting a crop drops the decoded image only if the crop differs, and the next init has to decode
// again. The second 3 x 3 crop is a newly built string with equal text, so the comparison must go
// by value. Without the shortcut, setting the same crop again would leave the node without a
// picture until another init.
TEST(ImageNodeTest, SameCropKeepsTheDecodedImageAnotherDropsIt)
{
    ImageNode node(binaryOptions(QSize(8, 8), QSizeF(10, 10)));
    EXPECT_EQ(node.bundleSize(), QSizeF(10, 10));
    node.setClipContent(base64Png(QSize(3, 3)));
    node.init();
    ASSERT_FALSE(node.decodedImage().isNull());
    EXPECT_EQ(node.decodedImage().size(), QSize(3, 3));
    node.setClipContent(base64Png(QSize(3, 3)));
    EXPECT_FALSE(node.decodedImage().isNull());
    node.setClipContent(base64Png(QSize(5, 5)));
    EXPECT_TRUE(node.decodedImage().isNull());

    // With neither a stored size nor a decoded picture, the bundle size falls back to 150 x 150.
    ImageNode empty(binaryOptions(QSize(8, 8), std::nullopt));
    EXPECT_EQ(empty.bundleSize(), QSizeF(150, 150));
}

// The order of the keys is part of the stored format, so it is compared as a list and not key by
// key. Reading the document back must then give a node that equals the same JSON.
TEST(ImageNodeTest, StoredKeysInOrderAndReadBackByCode)
{
    ImageNode::Options options = binaryOptions(QSize(2, 2), QSizeF(10, 10));
    options.backgroundColor = 0xFF00FF00;
    ImageNode node(options);
    const Json json = node.toJson();
    std::vector<std::string> keys;
    for (const auto &[key, value] : json.items())
        keys.push_back(key);
    // Only the last twelve keys are compared; those before them may change without affecting this
    // test.
    const std::vector<std::string> tail(keys.end() - 12, keys.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"type", "content", "fill", "background_color", "network_content",
                                              "clip_content", "effect_content", "effect_type", "effect_value",
                                              "min_effect_value", "max_effect_value", "binary_path"}));
    EXPECT_EQ(json["code"], "image");
    // The dumped text shows that the value is stored as a floating-point number. Comparing numbers
    // would not, because 201 and 201.0 count as equal.
    EXPECT_EQ(json["effect_value"].dump(), "201.0");
    const CanvasNodePtr back = LabelNodeReader::fromJson(json);
    EXPECT_TRUE(back->isEqualJson(&json));

    // The same image options serve a symbol node, which adds its place: group name, group index 2
    // and index 7. The two indexes differ so that a mix-up between them would show.
    LvMaterialNode symbol(options, {QStringLiteral("arrows"), 2, 7}, NodeCode::Symbol);
    const Json material = symbol.toJson();
    EXPECT_EQ(material["code"], "symbol");
    EXPECT_EQ(material["group_index"], 2);
    // The reader must choose the class by the stored code. Had it built a plain image node, the
    // cast would give null and the test would stop before using it.
    auto read = std::dynamic_pointer_cast<LvMaterialNode>(LabelNodeReader::fromJson(material));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->place().groupName, QStringLiteral("arrows"));
    EXPECT_EQ(read->place().index, 7);
    EXPECT_EQ(read->code(), NodeCode::Symbol);
}

// Each test gets its own fixture, and with it a fresh service, folder and cache, so request counts
// start at zero and no picture is left over from another test.
class ImageNodeNetworkTest : public ::testing::Test
{
protected:
    // If the service cannot listen, this fatal failure keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(service.listen()); }

    // The node gets no size, so it takes one from the fetched picture unless the test sets it. It
    // holds a plain pointer to the fixture's cache, which therefore has to outlive the node's use
    // of it.
    std::shared_ptr<ImageNode> webNode(NodeImageType type, const char *path)
    {
        ImageNode::Options options;
        options.type = type;
        options.content = service.baseUrl() + QString::fromLatin1(path);
        options.svgCache = &cache;
        return std::make_shared<ImageNode>(options);
    }

    FakeService service;
    QTemporaryDir dir;
    // Declared after the folder because its initialiser reads the folder's path. Members are
    // destroyed in reverse order, so the cache goes before its folder is removed.
    SvgCacheManager cache{dir.path()};
};

// After the first init the node carries the picture as base64 PNG in its network content. A node
// rebuilt from the JSON decodes that copy, so the service still counts a single request at the
// end. The path ends in jpg while the bytes are PNG, so decoding must not depend on the ending.
TEST_F(ImageNodeNetworkTest, WebPictureIsFetchedOnceAndTravelsInTheDocument)
{
    service.serveFile(QStringLiteral("/files/p.jpg"), pngBytes(QSize(30, 20)), "image/png");
    auto node = webNode(NodeImageType::Network, "/files/p.jpg");
    ASSERT_TRUE(waitFor(node->init()));
    EXPECT_EQ(node->decodedImage().size(), QSize(30, 20));
    EXPECT_EQ(node->size(), QSizeF(30, 20));
    ASSERT_TRUE(node->networkContent());
    const QImage stored = QImage::fromData(QByteArray::fromBase64(node->networkContent()->toLatin1()), "PNG");
    EXPECT_EQ(stored.size(), QSize(30, 20));

    const Json json = node->toJson();
    auto rebuilt = std::dynamic_pointer_cast<ImageNode>(LabelNodeReader::fromJson(json));
    ASSERT_TRUE(rebuilt);
    // There is no waiting here on purpose: a future that is already finished when init returns
    // shows that the picture came from the document.
    EXPECT_TRUE(rebuilt->init().isFinished());
    EXPECT_EQ(rebuilt->decodedImage().size(), QSize(30, 20));
    EXPECT_EQ(service.requests().size(), 1);
}

// A failed fetch ends the future normally and is reported through loadError, with the status code
// in its text. The size set beforehand stays, painting leaves the background white, and the
// failure is not remembered as final: the second init sends a second request.
TEST_F(ImageNodeNetworkTest, MissingPictureLeavesTheNodeEmptyAndTriesAgain)
{
    auto node = webNode(NodeImageType::Network, "/files/missing.png");
    node->setSize(QSizeF(40, 40));
    ASSERT_TRUE(waitFor(node->init()));
    EXPECT_TRUE(node->decodedImage().isNull());
    ASSERT_TRUE(node->loadError());
    EXPECT_TRUE(node->loadError()->contains(QStringLiteral("404")));
    EXPECT_EQ(node->size(), QSizeF(40, 40));
    EXPECT_EQ(painted(*node, QSize(40, 40)).pixelColor(20, 20), QColor(Qt::white));
    ASSERT_TRUE(waitFor(node->init()));
    EXPECT_EQ(service.requests().size(), 2);
}

// The size comes from the width and height of the drawing. The same downloaded bytes must turn up
// in two places: unchanged as base64 in the node's network content, and in the cache under the
// address of the picture.
TEST_F(ImageNodeNetworkTest, WebSvgGoesThroughTheCacheIntoTheDocument)
{
    const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="30"/>)";
    service.serveFile(QStringLiteral("/files/s.svg"), svg, "image/svg+xml");
    auto node = webNode(NodeImageType::NetworkSvg, "/files/s.svg");
    ASSERT_TRUE(waitFor(node->init()));
    EXPECT_EQ(node->size(), QSizeF(60, 30));
    EXPECT_EQ(node->networkContent(), QString::fromLatin1(svg.toBase64()));
    EXPECT_EQ(cache.cached(QUrl(node->content())), svg);
}

TEST_F(ImageNodeNetworkTest, FetchAnsweredAfterTheNodeWentReachesNothing)
{
    const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="30"/>)";
    service.serveFile(QStringLiteral("/files/p.png"), pngBytes(QSize(30, 20)), "image/png");
    service.serveFile(QStringLiteral("/files/s.svg"), svg, "image/svg+xml");
    const struct
    {
        NodeImageType type;
        const char *path;
    } cases[] = {{NodeImageType::Network, "/files/p.png"}, {NodeImageType::NetworkSvg, "/files/s.svg"}};
    for (const auto &test : cases) {
        SCOPED_TRACE(test.path);
        // Clearing the requests makes the count of one below belong to this case alone.
        service.clearRequests();
        auto node = webNode(test.type, test.path);
        // The address is copied now because the node can no longer be asked for it after the
        // reset.
        const QUrl address(node->content());
        const QFuture<void> pending = node->init();
        ASSERT_FALSE(pending.isFinished()) << "the fetch is under way";
        node.reset();

        // The answer arrives with the node gone: its handling ends without running.
        ASSERT_TRUE(waitFor(pending));
        // Waiting only shows that the future has ended. Being cancelled is what tells a dropped
        // continuation from one that ran to its end.
        EXPECT_TRUE(pending.isCanceled());
        EXPECT_EQ(service.requests().size(), 1);
        if (test.type == NodeImageType::NetworkSvg) {
            EXPECT_EQ(cache.cached(address), svg) << "the cache, still there, keeps the download";
        }
    }
}

// Each case first shows red, or is still fetching it, and then receives a blue picture. The new
// picture must win on screen and in the JSON, where the crop, effect and network contents become
// null; any of them left behind could bring the red picture back.
TEST_F(ImageNodeNetworkTest, ABinaryPictureTakesThePlaceOfWhateverTheNodeShowed)
{
    const QByteArray redSvg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="30"><rect width="30" height="30" fill="red"/></svg>)";
    service.serveFile(QStringLiteral("/files/red.png"), pngBytes(QSize(30, 30)), "image/png");
    service.serveFile(QStringLiteral("/files/red.svg"), redSvg, "image/svg+xml");
    const QByteArray blue = pngBytes(QSize(20, 20), Qt::blue);
    const QString path = QStringLiteral("/pictures/blue.png");

    struct Case
    {
        const char *name;
        // A factory and not a finished node, so that each node is built within its own turn of the
        // loop and its failures carry the name of the case.
        std::function<std::shared_ptr<ImageNode>()> make;
        // The old picture is still being fetched when the new one comes.
        bool underWay = false;
    };
    const Case cases[] = {
        {"binary with crop and effect",
         [] {
             ImageNode::Options options = binaryOptions(QSize(30, 30), std::nullopt);
             options.clipContent = base64Png(QSize(30, 30));
             options.effectContent = base64Png(QSize(30, 30));
             return std::make_shared<ImageNode>(options);
         }},
        {"svg text",
         [&] {
             ImageNode::Options options;
             options.type = NodeImageType::Svg;
             options.content = QString::fromUtf8(redSvg);
             return std::make_shared<ImageNode>(options);
         }},
        {"web picture", [&] { return webNode(NodeImageType::Network, "/files/red.png"); }},
        {"web svg", [&] { return webNode(NodeImageType::NetworkSvg, "/files/red.svg"); }},
        {"web picture still on its way", [&] { return webNode(NodeImageType::Network, "/files/red.png"); }, true},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        const std::shared_ptr<ImageNode> node = test.make();
        // The fixed size puts the sampled point (20, 20) in the middle of the node, whatever the
        // size of the picture.
        node->setSize(QSizeF(40, 40));
        const QFuture<void> first = node->init();
        if (!test.underWay) {
            ASSERT_TRUE(waitFor(first));
            ASSERT_EQ(painted(*node, QSize(40, 40)).pixelColor(20, 20), QColor(Qt::red)) << "the old picture shows";
        } else {
            ASSERT_FALSE(first.isFinished());
        }

        node->setBinaryPicture(blue, path);
        ASSERT_TRUE(waitFor(node->init()));
        // The old fetch is awaited before anything is checked. Checking earlier could pass while a
        // late answer was still able to replace the blue picture.
        ASSERT_TRUE(waitFor(first)) << "whatever the old fetch brings comes after the new picture";
        EXPECT_EQ(painted(*node, QSize(40, 40)).pixelColor(20, 20), QColor(Qt::blue));
        EXPECT_EQ(node->decodedImage().size(), QSize(20, 20));
        const Json json = node->toJson();
        EXPECT_EQ(json["type"], "binary");
        EXPECT_EQ(json["content"], blue.toBase64().toStdString());
        for (const char *key : {"network_content", "clip_content", "effect_content"})
            EXPECT_TRUE(json[key].is_null()) << key;
        EXPECT_EQ(json["binary_path"], path.toStdString());
    }
}

// A real green picture lies on disk and the drawing refers to it twice, by plain path and by file
// address. Each reference would cover the whole drawing, so a transparent centre proves that
// neither was followed.
TEST(ImageNodeHostileTest, SvgReferencesOutsideTheDocumentAreDropped)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("local.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pngBytes(QSize(50, 50), Qt::green));
    // Closing writes the file out completely. If it were missing or cut short, the check below
    // would pass even with the references followed.
    file.close();

    ImageNode::Options options;
    options.type = NodeImageType::Svg;
    options.content = QStringLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
                                     R"(width="50" height="50"><image xlink:href="%1" width="50" height="50"/>)"
                                     R"(<image href="file://%1" width="50" height="50"/></svg>)")
                          .arg(path);
    ImageNode node(options);
    node.init();
    // The right size shows that the drawing itself was rendered, so the empty centre is not just
    // the result of a failed load.
    ASSERT_EQ(node.decodedImage().size(), QSize(50, 50));
    EXPECT_EQ(node.decodedImage().pixelColor(25, 25).alpha(), 0);
    EXPECT_EQ(painted(node, QSize(50, 50)).pixelColor(25, 25), QColor(Qt::white));
}

// Image elements are removed from a drawing. When the root is itself an image nothing remains, and
// prepare must return no value instead of empty bytes, which the node then reports as an
// unreadable drawing.
TEST(ImageNodeHostileTest, ADrawingWhoseRootIsDroppedIsUnreadable)
{
    const char *rootless[] = {
        "<image/>",
        R"(<image href="https://203.0.113.9/x.png" width="50" height="50"/>)",
        R"(<?xml version="1.0"?><!-- nothing else --><image xlink:href="file:///etc/passwd" xmlns:xlink="http://www.w3.org/1999/xlink"/>)",
    };
    for (const char *svg : rootless) {
        SCOPED_TRACE(svg);
        EXPECT_EQ(SafeSvg::prepare(QByteArray(svg)), std::nullopt);
        ImageNode::Options options;
        options.type = NodeImageType::Svg;
        options.content = QString::fromUtf8(svg);
        ImageNode node(options);
        node.init();
        EXPECT_EQ(node.loadError(), QStringLiteral("the SVG drawing cannot be read"));
    }
    // A drawing that keeps its root, even an empty one, is prepared.
    const std::optional<QByteArray> kept = SafeSvg::prepare(QByteArray(R"(<svg xmlns="http://www.w3.org/2000/svg"><image/></svg>)"));
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->startsWith("<svg")) << kept->toStdString();
    EXPECT_FALSE(kept->contains("image"));
}

// At its declared size the drawing would need 100000 * 100000 = 10 billion pixels. It is rendered
// smaller instead of being refused, and equal sides show that the scaling keeps the ratio.
TEST(ImageNodeHostileTest, HugeDeclaredSvgIsRenderedWithinTheLimit)
{
    ImageNode::Options options;
    options.type = NodeImageType::Svg;
    options.content = QStringLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100000" height="100000"/>)");
    ImageNode node(options);
    node.init();
    const QSize pixels = node.decodedImage().size();
    // The product is computed in 64 bits, since multiplying two int sides could overflow and
    // appear to be within the limit.
    EXPECT_LE(static_cast<qint64>(pixels.width()) * pixels.height(), PictureLimits::maxRenderPixels);
    EXPECT_EQ(pixels.width(), pixels.height());
}

// A size within the limits is only rounded: 200.2 x 99.5 gives 201 x 100 with Ceil and 200 x 99
// with Truncate. A size that had to shrink is rounded down in both modes, and no side falls below
// 1, even for zero or negative input.
TEST(ImageNodeHostileTest, BoundedSizesStayWithinTheLimits)
{
    using PictureLimits::Rounding;
    const struct
    {
        QSizeF size;
        Rounding rounding;
        QSize expected;
    } rows[] = {
        {QSizeF(200, 100), Rounding::Ceil, QSize(200, 100)},
        {QSizeF(200.2, 99.5), Rounding::Ceil, QSize(201, 100)},
        {QSizeF(200.2, 99.5), Rounding::Truncate, QSize(200, 99)},
        // Shrunk to 4096.02 x 4095.98: rounding up would give 4097 x 4096.
        {QSizeF(100001, 100000), Rounding::Ceil, QSize(4096, 4095)},
        {QSizeF(100001, 100000), Rounding::Truncate, QSize(4096, 4095)},
        {QSizeF(100000, 100000), Rounding::Ceil, QSize(4096, 4096)},
        {QSizeF(1e9, 10), Rounding::Ceil, QSize(PictureLimits::maxSide, 1)},
        {QSizeF(0, 0), Rounding::Ceil, QSize(1, 1)},
        {QSizeF(-5, 3.2), Rounding::Ceil, QSize(1, 4)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.size.width() << " x " << row.size.height());
        const QSize pixels = PictureLimits::bounded(row.size, row.rounding);
        EXPECT_EQ(pixels, row.expected);
        // The limits are checked apart from the expected size, so a mistaken row cannot let an
        // oversized result through.
        EXPECT_LE(static_cast<qint64>(pixels.width()) * pixels.height(), PictureLimits::maxRenderPixels);
        EXPECT_LE(std::max(pixels.width(), pixels.height()), PictureLimits::maxSide);
    }
}

// An undo step reads every picture of the label again: the same bytes are decoded once, and a
// holder that changes its picture changes only its own copy.
TEST(ImageNodeTest, SamePictureBytesAreDecodedOnceAndEachHolderKeepsItsOwnPixels)
{
    const QByteArray blue = pngBytes(QSize(3, 2), Qt::blue);
    std::optional<QImage> first = PictureLimits::decodeRaster(blue);
    const std::optional<QImage> second = PictureLimits::decodeRaster(blue);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->cacheKey(), second->cacheKey()) << "the pixels are shared";

    // Changing a pixel detaches this image from the shared data first. The other holder and a
    // later decode of the same bytes must both still see blue.
    first->setPixelColor(0, 0, Qt::red);
    const std::optional<QImage> third = PictureLimits::decodeRaster(blue);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(second->pixelColor(0, 0), QColor(Qt::blue));

    // Same dimensions but another colour: pictures must be told apart by their bytes, not by their
    // size.
    const std::optional<QImage> green = PictureLimits::decodeRaster(pngBytes(QSize(3, 2), Qt::green));
    ASSERT_TRUE(green);
    EXPECT_EQ(green->pixelColor(0, 0), QColor(Qt::green));
}

// The ordinary 1 x 1 picture is decoded first, which shows that the later refusal is due to the
// changed header alone.
TEST(ImageNodeHostileTest, OversizedRasterIsRefused)
{
    // A PNG header declaring 20000 x 20000 pixels: refused from its size, never allocated.
    EXPECT_FALSE(PictureLimits::decodeRaster(pngBytes(QSize(1, 1))).value().isNull());
    QString reason;
    QByteArray header = pngBytes(QSize(1, 1));
    // Width and height live at bytes 16 to 23 of the IHDR chunk.
    const uchar huge[8] = {0, 0, 0x4E, 0x20, 0, 0, 0x4E, 0x20};
    header.replace(16, 8, reinterpret_cast<const char *>(huge), 8);
    // The checksum covers the 4 bytes of chunk type and 13 bytes of data, from byte 12 up to byte
    // 28. Without a new one the header would count as damaged, and the size check might not be
    // what refuses it.
    const quint32 crc = crc32(header.mid(12, 17));
    // PNG stores numbers with the highest byte first, so byte 29 takes the top 8 bits (shift 24)
    // and byte 32 the lowest (shift 0).
    for (int i = 0; i < 4; ++i)
        header[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
    EXPECT_FALSE(PictureLimits::decodeRaster(header, &reason));
    // The wording of the reason tells a refusal for size from one for unreadable data.
    EXPECT_TRUE(reason.contains(QStringLiteral("larger")));
}
