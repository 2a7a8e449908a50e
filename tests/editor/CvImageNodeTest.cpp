// The editor's picture and library elements: reading key by key, pasted copies, and that a picture
// and a symbol read from a document show in the captured label image.
#include "CvNodeTestSupport.h"
#include "ImageTestSupport.h"
#include "views/nodes/CvImageNode.h"
#include "views/nodes/CvMaterialNode.h"

#include <QImage>

namespace {

// The PNG is 40 by 20 pixels, the same 2:1 shape as the size in the record below, and of one
// colour, so that it can be found again by counting pixels.
QString redPicture()
{
    return QString::fromLatin1(pngBytes(QSize(40, 20), Qt::red).toBase64());
}

// A picture element as the engine writes it.
Json pictureRecord()
{
    // Sizes and places are written as 10.0 rather than 10 because Json keeps whole and
    // floating-point numbers apart, and the case tables below treat the two as different input.
    return Json{
        {"id", "pic"},
        {"code", "image"},
        {"allow_resize", true},
        {"allow_move", true},
        {"offset", {{"x", 10.0}, {"y", 20.0}}},
        {"size", {{"width", 40.0}, {"height", 20.0}}},
        {"ratio_box", true},
        {"type", "binary"},
        {"content", redPicture().toStdString()},
        {"fill", "full"},
    };
}

Json materialRecord(const char *code)
{
    // Starting from the picture's record keeps the shared keys in one place. Only the code and the
    // three library keys differ, and those two indexes are whole numbers, unlike the sizes.
    Json record = pictureRecord();
    record["code"] = code;
    record["group_name"] = "Arrows";
    record["group_index"] = 2;
    record["index"] = 5;
    return record;
}

// The cases both picture readers share.
template <typename Node>
std::vector<ReadCase<Node>> pictureKeyCases()
{
    // The element's own cases come first and the picture's are added to them. Being a template,
    // the list is built anew for each node class, so each check receives the class under test and
    // not a common base.
    std::vector<ReadCase<Node>> cases = elementKeyCases<Node>();
    // For the named choices a missing key, a null and an unknown name all end in the default.
    // Names are matched with their case: "Origin" falls back to Full, and only "origin" selects
    // Origin. An empty content is a value in its own right and is kept as an empty string.
    const std::vector<ReadCase<Node>> picture = {
        absent<Node>("fill", [](const Node &n) { EXPECT_EQ(n.fill(), ImageFill::Full); }),
        given<Node>("fill", nullptr, [](const Node &n) { EXPECT_EQ(n.fill(), ImageFill::Full); }),
        given<Node>("fill", "Origin", [](const Node &n) { EXPECT_EQ(n.fill(), ImageFill::Full); }),
        given<Node>("fill", "origin", [](const Node &n) { EXPECT_EQ(n.fill(), ImageFill::Origin); }),
        given<Node>("fill", 1),
        absent<Node>("type", [](const Node &n) { EXPECT_EQ(n.type(), NodeImageType::Binary); }),
        given<Node>("type", nullptr, [](const Node &n) { EXPECT_EQ(n.type(), NodeImageType::Binary); }),
        given<Node>("type", "gif", [](const Node &n) { EXPECT_EQ(n.type(), NodeImageType::Binary); }),
        given<Node>("type", "networkSvg", [](const Node &n) { EXPECT_EQ(n.type(), NodeImageType::NetworkSvg); }),
        given<Node>("type", true),
        absent<Node>("content"),
        given<Node>("content", nullptr),
        given<Node>("content", 12),
        given<Node>("content", "", [](const Node &n) { EXPECT_EQ(n.content(), QString()); }),
        absent<Node>("ratio_box"),
        given<Node>("ratio_box", nullptr),
        given<Node>("ratio_box", "false"),
        given<Node>("ratio_box", false, [](const Node &n) { EXPECT_FALSE(n.ratioBox()); }),
        absent<Node>("background_color", [](const Node &n) { EXPECT_EQ(n.backgroundColor(), std::nullopt); }),
        given<Node>("background_color", nullptr, [](const Node &n) { EXPECT_EQ(n.backgroundColor(), std::nullopt); }),
        given<Node>("background_color", "#FFFFFFFF"),
        given<Node>("background_color", 4294967295.0),
        given<Node>("background_color", 0xFF00FF00u, [](const Node &n) { EXPECT_EQ(n.backgroundColor(), 0xFF00FF00u); }),
        absent<Node>("network_content", [](const Node &n) { EXPECT_EQ(n.networkContent(), std::nullopt); }),
        given<Node>("network_content", nullptr, [](const Node &n) { EXPECT_EQ(n.networkContent(), std::nullopt); }),
        given<Node>("network_content", 3),
        given<Node>("network_content", "iVBO", [](const Node &n) { EXPECT_EQ(n.networkContent(), QStringLiteral("iVBO")); }),
    };
    cases.insert(cases.end(), picture.begin(), picture.end());
    return cases;
}

} // namespace

TEST(CvImageNodeTest, ReadsEveryKeyByTheEditorsRules)
{
    using Node = CvImageNode;
    std::vector<ReadCase<Node>> cases = pictureKeyCases<Node>();
    // The effect numbers are floating-point: 120.0 is expected to arrive as 120, while the whole
    // number 120 and the text "120.0" are cases without an expected value. Absent or null, the
    // value is 201 within limits of 0 and 255. The optional texts become nullopt instead of an
    // empty string.
    const std::vector<ReadCase<Node>> own = {
        absent<Node>("effect_type", [](const Node &n) { EXPECT_EQ(n.effectType(), NodeImageEffectType::BlackAndWhite); }),
        given<Node>("effect_type", nullptr, [](const Node &n) { EXPECT_EQ(n.effectType(), NodeImageEffectType::BlackAndWhite); }),
        given<Node>("effect_type", "sepia", [](const Node &n) { EXPECT_EQ(n.effectType(), NodeImageEffectType::BlackAndWhite); }),
        given<Node>("effect_type", "jitter", [](const Node &n) { EXPECT_EQ(n.effectType(), NodeImageEffectType::Jitter); }),
        given<Node>("effect_type", 0),
        absent<Node>("effect_value", [](const Node &n) { EXPECT_EQ(n.effectValue(), 201.0); }),
        given<Node>("effect_value", nullptr, [](const Node &n) { EXPECT_EQ(n.effectValue(), 201.0); }),
        given<Node>("effect_value", 120),
        given<Node>("effect_value", "120.0"),
        given<Node>("effect_value", 120.0, [](const Node &n) { EXPECT_EQ(n.effectValue(), 120.0); }),
        absent<Node>("min_effect_value", [](const Node &n) { EXPECT_EQ(n.minEffectValue(), 0.0); }),
        given<Node>("min_effect_value", nullptr, [](const Node &n) { EXPECT_EQ(n.minEffectValue(), 0.0); }),
        given<Node>("min_effect_value", 10),
        given<Node>("min_effect_value", 10.0, [](const Node &n) { EXPECT_EQ(n.minEffectValue(), 10.0); }),
        absent<Node>("max_effect_value", [](const Node &n) { EXPECT_EQ(n.maxEffectValue(), 255.0); }),
        given<Node>("max_effect_value", nullptr, [](const Node &n) { EXPECT_EQ(n.maxEffectValue(), 255.0); }),
        given<Node>("max_effect_value", 200),
        given<Node>("max_effect_value", false),
        given<Node>("max_effect_value", 200.0, [](const Node &n) { EXPECT_EQ(n.maxEffectValue(), 200.0); }),
        absent<Node>("clip_content", [](const Node &n) { EXPECT_EQ(n.clipContent(), std::nullopt); }),
        given<Node>("clip_content", nullptr, [](const Node &n) { EXPECT_EQ(n.clipContent(), std::nullopt); }),
        given<Node>("clip_content", Json::array()),
        given<Node>("clip_content", "Y2xpcA==", [](const Node &n) { EXPECT_EQ(n.clipContent(), QStringLiteral("Y2xpcA==")); }),
        absent<Node>("effect_content", [](const Node &n) { EXPECT_EQ(n.effectContent(), std::nullopt); }),
        given<Node>("effect_content", nullptr, [](const Node &n) { EXPECT_EQ(n.effectContent(), std::nullopt); }),
        given<Node>("effect_content", 1.5),
        given<Node>("effect_content", "ZWZm", [](const Node &n) { EXPECT_EQ(n.effectContent(), QStringLiteral("ZWZm")); }),
        absent<Node>("binary_path", [](const Node &n) { EXPECT_EQ(n.binaryPath(), std::nullopt); }),
        given<Node>("binary_path", nullptr, [](const Node &n) { EXPECT_EQ(n.binaryPath(), std::nullopt); }),
        given<Node>("binary_path", 0),
        given<Node>("binary_path", "/tmp/a.png", [](const Node &n) { EXPECT_EQ(n.binaryPath(), QStringLiteral("/tmp/a.png")); }),
        // Never stored: the label size is known only when a picture is placed.
        given<Node>("template_size", {{"width", 10.0}, {"height", 10.0}},
                    [](const Node &n) { EXPECT_EQ(n.templateSize(), std::nullopt); }),
    };
    cases.insert(cases.end(), own.begin(), own.end());
    expectReads<Node>(pictureRecord(), cases, &CvImageNode::fromJson);

    // The unchanged record is read once more for what the tables of this file leave out: that "id"
    // becomes the key, and that the two nested objects become the offset and the size.
    const auto node = CvImageNode::fromJson(pictureRecord());
    EXPECT_EQ(node->code(), NodeCode::Image);
    EXPECT_EQ(node->key(), QStringLiteral("pic"));
    EXPECT_EQ(node->offset(), QPointF(10, 20));
    EXPECT_EQ(node->size(), QSizeF(40, 20));
}

TEST(CvMaterialNodeTest, ReadsEveryKeyByTheEditorsRules)
{
    using Node = CvMaterialNode;
    std::vector<ReadCase<Node>> cases = pictureKeyCases<Node>();
    // One class serves two kinds, and "code" chooses between them: "symbol" gives Symbol, while a
    // missing, null or unknown code such as "sticker" gives Material. The indexes are the reverse
    // of the effect numbers, as here the floating-point 2.0 is the case without an expected value.
    const std::vector<ReadCase<Node>> own = {
        absent<Node>("code", [](const Node &n) { EXPECT_EQ(n.code(), NodeCode::Material); }),
        given<Node>("code", nullptr, [](const Node &n) { EXPECT_EQ(n.code(), NodeCode::Material); }),
        given<Node>("code", "sticker", [](const Node &n) { EXPECT_EQ(n.code(), NodeCode::Material); }),
        given<Node>("code", "symbol", [](const Node &n) { EXPECT_EQ(n.code(), NodeCode::Symbol); }),
        given<Node>("code", 4),
        absent<Node>("group_name", [](const Node &n) { EXPECT_EQ(n.place().groupName, QString()); }),
        given<Node>("group_name", nullptr, [](const Node &n) { EXPECT_EQ(n.place().groupName, QString()); }),
        given<Node>("group_name", 1),
        absent<Node>("group_index", [](const Node &n) { EXPECT_EQ(n.place().groupIndex, 0); }),
        given<Node>("group_index", nullptr, [](const Node &n) { EXPECT_EQ(n.place().groupIndex, 0); }),
        given<Node>("group_index", 2.0),
        given<Node>("group_index", "2"),
        absent<Node>("index", [](const Node &n) { EXPECT_EQ(n.place().index, 0); }),
        given<Node>("index", nullptr, [](const Node &n) { EXPECT_EQ(n.place().index, 0); }),
        given<Node>("index", 5.0),
        // The library shows its pictures as they are: the effect and picture-source keys are not read,
        // not even when they hold a value of the wrong kind.
        given<Node>("effect_value", 50.0, [](const Node &n) { EXPECT_EQ(n.effectValue(), 201.0); }),
        given<Node>("effect_value", "fifty", [](const Node &n) { EXPECT_EQ(n.effectValue(), 201.0); }),
        given<Node>("effect_type", "original", [](const Node &n) { EXPECT_EQ(n.effectType(), NodeImageEffectType::BlackAndWhite); }),
        given<Node>("min_effect_value", 9.0, [](const Node &n) { EXPECT_EQ(n.minEffectValue(), 0.0); }),
        given<Node>("max_effect_value", 9.0, [](const Node &n) { EXPECT_EQ(n.maxEffectValue(), 255.0); }),
        given<Node>("clip_content", "Y2xpcA==", [](const Node &n) { EXPECT_EQ(n.clipContent(), std::nullopt); }),
        given<Node>("effect_content", "ZWZm", [](const Node &n) { EXPECT_EQ(n.effectContent(), std::nullopt); }),
        given<Node>("binary_path", "/tmp/a.png", [](const Node &n) { EXPECT_EQ(n.binaryPath(), std::nullopt); }),
    };
    cases.insert(cases.end(), own.begin(), own.end());
    expectReads<Node>(materialRecord("material"), cases, &CvMaterialNode::fromJson);

    // The two indexes hold different numbers, 2 and 5, so a reader that swapped them would be
    // caught.
    const auto node = CvMaterialNode::fromJson(materialRecord("material"));
    EXPECT_EQ(node->place().groupName, QStringLiteral("Arrows"));
    EXPECT_EQ(node->place().groupIndex, 2);
    EXPECT_EQ(node->place().index, 5);
    // Its record carries the defaults it was read with.
    EXPECT_EQ(node->toJson()["effect_value"], Json(201.0));
}

using CvImageCopyTest = CvNodeFixture;

TEST_F(CvImageCopyTest, APastedPictureKeepsItsPictureAndTakesAFreeName)
{
    // The values set here differ from what the reader fills in by itself, 120 against 201 and a
    // path and colour against nullopt. A copy that fell back to the defaults would therefore fail
    // the checks below.
    Json record = pictureRecord();
    record["effect_value"] = 120.0;
    record["binary_path"] = "/pictures/logo.png";
    record["background_color"] = 0xFFFFFF00u;
    const auto source = CvImageNode::fromJson(record);
    controller->addAll({source}, false);

    // The helper's result is cast down, so the assertion proves the copy's class as well and stops
    // the test before a null pointer is used.
    const auto first = std::dynamic_pointer_cast<CvImageNode>(pasteCopyOf(source));
    ASSERT_TRUE(first);
    EXPECT_NE(first->key(), source->key());
    // The record has no label, so the name of the kind, "Image", is the stem to which "-Copy" is
    // added.
    EXPECT_EQ(first->label(), QStringLiteral("Image-Copy"));
    EXPECT_EQ(first->offset(), source->offset() + QPointF(10, 10));
    EXPECT_EQ(first->effectValue(), 120.0);
    // The limits weren't in the record; the copy has to carry the 0 and 255 that the reader filled
    // in.
    EXPECT_EQ(first->minEffectValue(), 0.0);
    EXPECT_EQ(first->maxEffectValue(), 255.0);
    EXPECT_EQ(first->binaryPath(), QStringLiteral("/pictures/logo.png"));
    EXPECT_EQ(first->backgroundColor(), 0xFFFFFF00u);
    EXPECT_EQ(first->content(), source->content());
    EXPECT_EQ(first->size(), source->size());

    // A second paste of the same picture: the name is taken, the place moved one step further.
    EXPECT_EQ(controller->paste(), std::nullopt);
    // The newest node stands last in the controller's list. Its place is counted from the source,
    // at two steps of 10: from (10, 20) to (30, 40), where the first copy lies at (20, 30). The
    // number that makes the name free starts at 1 and follows "-Copy" directly.
    const CanvasNodePtr second = controller->nodes().constLast();
    EXPECT_EQ(second->label(), QStringLiteral("Image-Copy1"));
    EXPECT_EQ(second->offset(), source->offset() + QPointF(20, 20));
}

TEST_F(CvImageCopyTest, LibraryCopiesAreNamedByTheirLibraryAndDropThePictureEffects)
{
    Json record = materialRecord("symbol");
    record["label"] = nullptr;
    const auto symbol = CvMaterialNode::fromJson(record);
    // The effects have to be put on with setters, since the library reader passes over those keys.
    // Only with 60 and a clip on the source do the 201 and the nullopt on the copy show that they
    // were dropped.
    symbol->setEffectValue(60);
    symbol->setClipContent(QStringLiteral("Y2xpcA=="));
    controller->addAll({symbol}, false);

    const auto copy = std::dynamic_pointer_cast<CvMaterialNode>(pasteCopyOf(symbol));
    ASSERT_TRUE(copy);
    // The copy must stay a Symbol; Material is what the class falls back to when no code is given.
    EXPECT_EQ(copy->code(), NodeCode::Symbol);
    EXPECT_EQ(copy->label(), QStringLiteral("Symbol-Copy"));
    EXPECT_EQ(copy->place().groupName, QStringLiteral("Arrows"));
    EXPECT_EQ(copy->place().index, 5);
    EXPECT_EQ(copy->effectValue(), 201.0);
    EXPECT_EQ(copy->clipContent(), std::nullopt);

    // Names are unique within a kind only: a material may bear the name a symbol has.
    const auto material = CvMaterialNode::fromJson(materialRecord("material"));
    // This label makes the material's copy want "Symbol-Copy", which the symbol's copy already
    // holds. Were names compared across kinds, the result would be numbered, as "Symbol-Copy1".
    material->setLabel(QStringLiteral("Symbol"));
    controller->addAll({material}, false);
    EXPECT_EQ(pasteCopyOf(material)->label(), QStringLiteral("Symbol-Copy"));
    // Without a label the stem comes from the kind again, so the same node now yields
    // "Material-Copy".
    material->setLabel(std::nullopt);
    EXPECT_EQ(pasteCopyOf(material)->label(), QStringLiteral("Material-Copy"));
}

using CvImageCaptureTest = CvNodeFixture;

TEST_F(CvImageCaptureTest, APictureAndASymbolReadFromADocumentShowInTheLabelImage)
{
    // The elements are set well apart: the picture covers x 20 to 100 and y 20 to 60, the symbol x
    // 150 to 198 and y 60 to 108. The picture's box keeps the 2:1 shape of its 40 by 20 pixels, so
    // the red can fill it without being stretched out of shape.
    Json picture = pictureRecord();
    picture["offset"] = {{"x", 20.0}, {"y", 20.0}};
    picture["size"] = {{"width", 80.0}, {"height", 40.0}};
    Json symbol = materialRecord("symbol");
    // The type has to change along with the content, because the record it is built from says
    // "binary" and holds Base64, while this is plain SVG markup.
    symbol["type"] = "svg";
    symbol["content"] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)"
                        R"(<rect width="24" height="24" fill="#0000ff"/></svg>)";
    symbol["offset"] = {{"x", 150.0}, {"y", 60.0}};
    symbol["size"] = {{"width", 48.0}, {"height", 48.0}};
    controller->addAll({CvImageNode::fromJson(picture), CvMaterialNode::fromJson(symbol)}, false);

    // Should there be no image under this name, value() gives empty bytes and the decoded image is
    // null, which the assertion catches before pixels are counted.
    const QImage print = QImage::fromData(controller->screenshotToImage().value(QStringLiteral("bg_white")), "PNG");
    ASSERT_FALSE(print.isNull());
    // Gives the part of a box, from 0 to 1, whose pixels pass the test. The box is in canvas units
    // and is scaled to image pixels first: at a ratio of 2, (21, 21) sized 78 by 38 would become
    // (42, 42) sized 156 by 76. The box must not be empty, as its area is the divisor.
    const auto share = [&](QRectF box, const std::function<bool(QColor)> &wanted) {
        const double ratio = InfiniteCanvasController::imagePixelRatio;
        const QImage part = print.copy(QRectF(box.topLeft() * ratio, box.size() * ratio).toAlignedRect());
        int count = 0;
        for (int y = 0; y < part.height(); ++y) {
            for (int x = 0; x < part.width(); ++x)
                count += wanted(part.pixelColor(x, y)) ? 1 : 0;
        }
        // The count is made a double before dividing; whole-number division would turn every share
        // below 1 into 0.
        return double(count) / (part.width() * part.height());
    };
    // Both tests demand one strong channel and two weak ones, so the white ground, strong in all
    // three, counts as neither colour. The margins leave room for slight colour shifts.
    const auto red = [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
    const auto blue = [](QColor c) { return c.blue() > 200 && c.red() < 60 && c.green() < 60; };
    // Each box is drawn in by one unit on every side, here from 20 to 21 and from 80 to 78, to
    // keep blended edge pixels out of the count. The limit of 0.95 still allows for a few stray
    // ones.
    EXPECT_GT(share(QRectF(21, 21, 78, 38), red), 0.95);
    EXPECT_GT(share(QRectF(151, 61, 46, 46), blue), 0.95);
    // Nothing red or blue outside the two elements.
    EXPECT_EQ(share(QRectF(0, 70, 140, 80), red), 0.0);
    // These boxes keep clear of the elements: the red one starts 10 units below the picture, the
    // blue one 12 units right of the symbol. With such a gap an exact 0 can be asked for.
    EXPECT_EQ(share(QRectF(210, 0, 90, 150), blue), 0.0);
}
