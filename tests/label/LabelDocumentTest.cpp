/*
 * Checks that label documents are written to an exact text and read back without loss, and that
 * bad ones are refused with an exact message. Most round trips go from nodes or text through
 * TemplateStorage and back, and compare whole strings, so key order and number format count as
 * well as values. Nodes that go through a golden comparison are first built under a host, both the
 * originals and those read back. Unknown element codes and missing or repeated ids are not errors:
 * the reader puts in a placeholder or a new key.
 */
#include "DeepJson.h"
#include "LabelTestSupport.h"
#include "TemplateStorage.h"
#include "node/LineNode.h"
#include "node/ShapeNode.h"
#include "node/UnknownNode.h"
#include "view/LabelCanvasHost.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>

namespace {

// The file is opened without text mode, so line endings are compared as they are stored. A file
// that can't be opened gives an empty string, which makes the comparison fail; the tests then
// print the text that was written.
std::string readGolden(const char *name)
{
    QFile file(QStringLiteral(LABEL_TEST_DATA "/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

TemplateSchema labelSchema()
{
    TemplateSchema schema;
    schema.size = QSizeF(150, 90);
    return schema;
}

// One node of every kind built so far, on a 50 x 30 mm label, built under its host.
QList<CanvasNodePtr> everyKind()
{
    ShapeNode::Options shape;
    shape.node.canvas.key = QStringLiteral("1700000000000001");
    shape.node.canvas.size = QSizeF(120, 60);
    shape.node.canvas.offset = QPointF(6, 9.5);
    shape.node.canvas.label = QStringLiteral("frame");
    shape.node.canvas.angle = 15;
    shape.node.color = 0xFF3370FF;
    shape.type = LvShapeNodeType::Rectangle;
    shape.rounded = 4;
    shape.lineType = LvLineType::DottedLineOnePoint;
    shape.styles.dottedLine = LvDottedLineStyle{.span = 3, .step = 5, .pointCount = 0, .pointWidth = 0};
    shape.maxSize = QSizeF(150, 90);
    shape.thickness = 2;

    LineNode::Options line;
    // The line takes its extent from its own width and height fields below, so no canvas size is
    // set for it.
    line.node.canvas.key = QStringLiteral("1700000000000002");
    line.node.canvas.offset = QPointF(0, 45);
    line.node.canvas.lock = true;
    line.node.refkey = QStringLiteral("ruler");
    line.width = 150;
    line.height = 3;
    line.thickness = 1.5;
    line.type = LvLineType::DottedLine;
    line.orientation = LvLineOrientation::Horizontal;

    UnknownNode::Options unknown;
    unknown.canvas.key = QStringLiteral("1700000000000003");
    // A placeholder reads back as 50 x 50 at (0, 0) whatever its record says. Another size or
    // offset here would be lost on reading, and the second text would differ from the first.
    unknown.canvas.size = QSizeF(50, 50);

    return {std::make_shared<ShapeNode>(shape), std::make_shared<LineNode>(line),
            std::make_shared<UnknownNode>(unknown)};
}

// The cast is unchecked, so the list may hold nothing but LabelCanvasNode objects.
void buildAll(const LabelCanvasHost &host, const QList<CanvasNodePtr> &nodes)
{
    for (const CanvasNodePtr &node : nodes)
        host.build(static_cast<LabelCanvasNode &>(*node));
}

} // namespace

TEST(LabelDocument, EmptyLabelMatchesItsGoldenFile)
{
    const TemplateStorage storage{labelSchema(), {}};
    const std::string written = storage.toText();
    EXPECT_EQ(written, readGolden("empty_label.json")) << written;

    QString error;
    const std::optional<TemplateStorage> read = TemplateStorage::fromText(written, &error);
    ASSERT_TRUE(read) << error.toStdString();
    EXPECT_TRUE(read->nodes.isEmpty());
    EXPECT_EQ(read->toText(), written);
}

TEST(LabelDocument, BackgroundImageReadsAsAnImageSourceAndWritesBackTheSameBytes)
{
    // The text has to keep the writer's own form, with the keys in its order and whole numbers as
    // 150.0, because the last check compares it byte for byte with what is written back.
    const std::string text =
        R"({"schema":{"size":{"width":150.0,"height":90.0},"scale":3.0,"circular":false,"quarter_turns":0,)"
        R"("background_image":{"data":"iVBORw0KGgo=","scale":1.0,"svg_size":null,"type":"bytes","headers":null,)"
        R"("img_bytes":null,"name":"background.png","path":null},"background_color":4294967295,)"
        R"("version":"003","device":"windows"},"templates":[]})";
    QString error;
    const std::optional<TemplateStorage> read = TemplateStorage::fromText(text, &error);
    ASSERT_TRUE(read) << error.toStdString();
    const std::shared_ptr<LvImage> &image = read->schema.backgroundImage;
    ASSERT_TRUE(image);
    EXPECT_EQ(image->type(), LvImageType::Bytes);
    // The base64 text is decoded on reading, so the image holds raw bytes, which are encoded again
    // on writing.
    EXPECT_EQ(std::get<QByteArray>(image->data()), QByteArray::fromBase64("iVBORw0KGgo="));
    EXPECT_EQ(read->toText(), text);
}

TEST(LabelDocument, EveryNodeKindMatchesItsGoldenFileAndReadsBackToTheSameBytes)
{
    auto controller = makeController(nullptr, nullptr, QSizeF(50, 30));
    LabelCanvasHost host(*controller);
    const QList<CanvasNodePtr> nodes = everyKind();
    buildAll(host, nodes);
    const std::string written = TemplateStorage{labelSchema(), nodes}.toText();
    EXPECT_EQ(written, readGolden("every_kind.json")) << written;

    QString error;
    std::optional<TemplateStorage> read = TemplateStorage::fromText(written, &error);
    ASSERT_TRUE(read) << error.toStdString();
    ASSERT_EQ(read->nodes.size(), 3);
    // These nodes are built too, so that both texts are written from nodes in the same state.
    buildAll(host, read->nodes);
    // The placeholder keeps its key, so the document reads back as it was written.
    EXPECT_EQ(read->toText(), written);
}

TEST(LabelDocument, CodesWithoutANodeKindReadAsThePlaceholder)
{
    // The schema gives just a size, which shows that its other fields may be left out. The star
    // has a size, an offset and points of its own, so the checks below can tell that none of them
    // survives.
    const std::optional<TemplateStorage> read = TemplateStorage::fromText(
        R"({"schema":{"size":{"width":30.0,"height":30.0}},"templates":[)"
        R"({"code":"star","id":"s1","size":{"width":80.0,"height":80.0},"offset":{"x":5.0,"y":5.0},"points":5},)"
        R"({"code":"hologram","size":{"width":1.0,"height":1.0},"offset":{"x":1.0,"y":1.0}}]})");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->nodes.size(), 2);
    EXPECT_EQ(read->nodes[0]->key(), QStringLiteral("s1")) << "the key is the one thing kept";
    EXPECT_FALSE(read->nodes[1]->key().isEmpty()) << "a record without id gets a key of its own";
    for (const CanvasNodePtr &node : read->nodes) {
        auto *placeholder = dynamic_cast<UnknownNode *>(node.get());
        ASSERT_NE(placeholder, nullptr);
        EXPECT_EQ(node->realSize(), QSizeF(50, 50));
        EXPECT_EQ(node->offset(), QPointF(0, 0));
        const Json record = node->toJson();
        EXPECT_EQ(record["code"], "unknown");
        EXPECT_FALSE(record.contains("points"));
        EXPECT_EQ(record, placeholder->basicJson());
    }
}

TEST(LabelDocument, KeysHandedOutWhileReadingManyNodesAreUnique)
{
    Json document = Json::parse(R"({"schema":{"size":{"width":30.0,"height":30.0}},"templates":[]})");
    // Each round adds one element of a known kind and one that becomes a placeholder, both without
    // an id, so 400 rounds need 800 new keys. They are read in quick succession, where a key taken
    // from the clock alone could repeat.
    for (int i = 0; i < 400; ++i) {
        document["templates"].push_back(Json::parse(
            R"({"code":"path","size":{"width":10.0,"height":10.0},"offset":{"x":0.0,"y":0.0}})"));
        document["templates"].push_back(Json::parse(R"({"code":"graffiti"})"));
    }
    const std::optional<TemplateStorage> read = TemplateStorage::fromJson(document);
    ASSERT_TRUE(read);
    QSet<QString> keys;
    for (const CanvasNodePtr &node : read->nodes)
        keys.insert(node->key());
    EXPECT_EQ(keys.size(), 800);
}

TEST(LabelDocument, AnElementWhoseIdAnEarlierOneHoldsIsReadUnderAFreshId)
{
    const Json frame = Json::parse(R"({"code":"path","id":"a","size":{"width":40.0,"height":20.0},)"
                                   R"("offset":{"x":2.0,"y":3.0},"label":"frame"})");
    Json document = Json::parse(R"({"schema":{"size":{"width":30.0,"height":30.0}},"templates":[]})");
    Json inner = frame;
    inner["size"] = {{"width", 10.0}, {"height", 8.0}};
    inner["label"] = "inner";
    Json other = frame;
    other["id"] = "b";
    Json placeholder = Json::parse(R"({"code":"graffiti","id":"a"})");
    // The ids in order are a, a, b, a, a. The first a and the b are kept, and the other three, one
    // of them a placeholder, need new keys. The last element repeats the second exactly, so equal
    // content must not merge two elements either.
    document["templates"] = {frame, inner, other, placeholder, inner};

    const std::optional<TemplateStorage> read = TemplateStorage::fromJson(document);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->nodes.size(), 5);
    EXPECT_EQ(read->nodes[0]->key(), QStringLiteral("a")) << "the first holder keeps its id";
    EXPECT_EQ(read->nodes[2]->key(), QStringLiteral("b"));
    QSet<QString> keys;
    for (const CanvasNodePtr &node : read->nodes)
        keys.insert(node->key());
    EXPECT_EQ(keys.size(), 5);
    // In order, each as it reads when every element has an id of its own, but for the id.
    Json distinct = document;
    // The same elements with the ids own-0 to own-4 never clash, so reading them gives the
    // reference for order and content.
    for (std::size_t i = 0; i < distinct["templates"].size(); ++i)
        distinct["templates"][i]["id"] = "own-" + std::to_string(i);
    const std::optional<TemplateStorage> reference = TemplateStorage::fromJson(distinct);
    ASSERT_TRUE(reference);
    Json shown = read->toJson()["templates"];
    Json wanted = reference->toJson()["templates"];
    // Ids are removed from both sides before comparing, since the new keys can't equal the own-
    // ids.
    for (Json *records : {&shown, &wanted}) {
        for (Json &record : *records)
            record.erase("id");
    }
    EXPECT_EQ(shown, wanted);
}

TEST(LabelDocument, ReadingStopsAtTheFirstWronglyTypedValueWithAClearError)
{
    using namespace std::string_view_literals;
    const struct
    {
        // A view carries its length, which the row with the NUL needs: its literal ends in sv, as
        // a plain literal would be cut at the NUL and leave a valid document. That document is 63
        // bytes long, so the NUL sits at offset 63.
        std::string_view text;
        const char *error;
    } rows[] = {
        {R"({"schema":{"size":{"width":30.0,"height":30.0}},"templates":[)"
         R"({"code":"path","size":{"width":50,"height":20.0},"offset":{"x":0.0,"y":0.0}}]})",
         "\"width\": expected double, found int"},
        {R"({"schema":{"size":{"width":30.0,"height":30.0}},"templates":[{"code":"line","offset":{"x":0.0,"y":0.0}}]})",
         "\"size\": expected Map, found Null"},
        {R"({"templates":[]})", "\"schema\": expected Map, found Null"},
        {R"({"schema":{"size":{"width":30.0,"height":30.0},"circular":"yes"},"templates":[]})",
         "\"circular\": expected bool, found String"},
        {R"({"schema":{"size":{"width":30.0,"height":30.0},"background_image":{"type":"network"}},"templates":[]})",
         "image source: \"scale\" must be a number"},
        {R"({"schema":{"size":{"width":30.0,"height":30.0},"background_image":{"type":"bytes","data":"","scale":0}},"templates":[]})",
         "image source: \"scale\" must be a finite number above zero"},
        {R"({"schema":{"size":{"width":30.0,"height":30.0},"background_image":{"type":"bytes","data":"","scale":-2.0}},"templates":[]})",
         "image source: \"scale\" must be a finite number above zero"},
        {R"({"schema":{"size":{"width":30.0,"height":30.0}},"templates":[)", "the label document is not valid JSON"},
        // What comes after a NUL is no part of the document: the whole text is refused.
        {"{\"schema\":{\"size\":{\"width\":30.0,\"height\":30.0}},\"templates\":[]}\0{\"templates\":[{}]}"sv,
         "the label document is not valid JSON: a NUL byte at offset 63"},
    };
    for (const auto &row : rows) {
        // Numbers are strict in an element's size: 50 is refused where 50.0 is wanted. The image
        // scale takes whole numbers, so its 0 gets past the type check and fails on its range
        // instead.
        SCOPED_TRACE(row.text);
        QString error;
        EXPECT_FALSE(TemplateStorage::fromText(row.text, &error));
        // The whole message is compared, so the wording is part of what callers can rely on and a
        // change to it has to be made here too.
        EXPECT_EQ(error, QString::fromUtf8(row.error));
    }
}

TEST(LabelDocument, ADocumentNestedTooDeeplyIsRefusedBeforeItIsParsed)
{
    // Both depths are far above the limit and must give the same message, which names the limit of
    // 256 and not the depth that was found.
    for (const int depth : {20'000, 100'000}) {
        QString error;
        EXPECT_FALSE(TemplateStorage::fromText(deeplyNestedJson(depth), &error));
        EXPECT_EQ(error, QStringLiteral("the label document is nested deeper than 256 levels"));
    }
}
