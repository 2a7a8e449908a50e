// Creating the armed node with a press on the canvas: the host's builder first, else the kind's
// own defaults (sized from the label), the node added, selected alone and made the adapter's
// current one; a creation that waits for the host keeps what was armed at the press. And the
// three ways the panels push an edit: live (no undo entry), commit (one, none without a change),
// discrete choice (one every time).
#include "FakeCorvanaHost.h"
#include "WaitFor.h"

#include "LabelCanvas.h"
#include "WaitFor.h"
#include "adapters/CvBarcodeAdapter.h"
#include "adapters/CvDateTimeAdapter.h"
#include "adapters/CvImageAdapter.h"
#include "adapters/CvLineAdapter.h"
#include "adapters/CvMaterialAdapter.h"
#include "adapters/CvSerialdapter.h"
#include "adapters/CvShapeAdapter.h"
#include "adapters/CvTextAdapter.h"
#include "node/LineNode.h"
#include "node/LvMaterialNode.h"
#include "node/LvSerialNode.h"
#include "state/CorvanaController.h"
#include "views/nodes/CvBarcodeNode.h"
#include "views/nodes/CvDateTimeNode.h"
#include "views/nodes/CvImageNode.h"
#include "views/nodes/CvTextNode.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// Counts its own creations, to tell them apart from the host's.
class CountingTextAdapter : public CvTextAdapter
{
public:
    using CvTextAdapter::CvTextAdapter;

    QFuture<LabelNodePtr> createNode(CorvanaController &controller, const WillNewNodeInfo &info,
                                     QPointF position) override
    {
        ++created;
        return CvTextAdapter::createNode(controller, info, position);
    }

    int created = 0;
};

// An editor over the fake host with every kind's adapter, the label `sizeMm` millimetres (three
// canvas units each), shown at zoom 2 from (10, 10).
struct Editor
{
    explicit Editor(QSizeF sizeMm)
        : controller(CorvanaSettings{.locale = QLocale(QLocale::English, QLocale::UnitedStates), .size = sizeMm})
    {
        const CvBaseAdapter::CustomNodeBuilder builder = CvBaseAdapter::builderOf(host);
        text = std::make_shared<CountingTextAdapter>(builder);
        controller.setAdapters({text, std::make_shared<CvBarcodeAdapter>(NodeCode::Barcode, builder),
                                std::make_shared<CvBarcodeAdapter>(NodeCode::Qrcode, builder),
                                std::make_shared<CvSerialdapter>(builder), std::make_shared<CvImageAdapter>(builder),
                                std::make_shared<CvDateTimeAdapter>(builder), std::make_shared<CvLineAdapter>(builder),
                                std::make_shared<CvShapeAdapter>(builder),
                                std::make_shared<CvMaterialAdapter>(NodeCode::Material, host),
                                std::make_shared<CvMaterialAdapter>(NodeCode::Symbol, host)});
        controller.setNodeDelegate(&host);
        controller.setTransform(QTransform(2, 0, 0, 2, 10, 10));
    }

    // Arms through the insert bar's path and waits until armed.
    void arm(NodeCode code, const NewNodeRequest &request = {})
    {
        QFuture<void> armed = controller.onNewNodeBar(code, request);
        EXPECT_TRUE(waitFor([&armed] { return armed.isFinished(); })) << "the arming ends";
    }

    // A left press at the canvas point; whether the controller took it.
    bool pressAt(QPointF canvasPoint)
    {
        return controller.onCanvasPointerDownCustom(
            {.position = controller.transform().map(canvasPoint), .buttons = Qt::LeftButton});
    }

    // Arms `info`, presses at (12, 7) and waits for the host's answer; the node made, or none.
    LabelNodePtr create(const WillNewNodeInfo &info)
    {
        controller.setWillNewNodeInfo(info);
        const qsizetype before = controller.nodes().size();
        EXPECT_TRUE(pressAt(QPointF(12, 7))) << "a press that creates is the canvas's no further";
        EXPECT_TRUE(waitFor([this] { return !controller.willNewNodeInfo(); }))
            << "the creation ends and clears the arming";
        if (controller.nodes().size() == before)
            return nullptr;
        return std::dynamic_pointer_cast<LabelCanvasNode>(controller.nodes().back());
    }

    FakeCorvanaHost host;
    CorvanaController controller;
    std::shared_ptr<CountingTextAdapter> text;
};

WillNewMaterial cat()
{
    return {.group = {.title = QStringLiteral("Animals")},
            .groupIndex = 2,
            .child = {.source = QStringLiteral("http://192.0.2.1/cat.svg")},
            .childIndex = 5};
}

struct SizedCase
{
    const char *name;
    QSizeF labelMm;
    WillNewNodeInfo info;
    QSizeF size;
    // The barcode's text height.
    std::optional<double> fontHeight = {};
};

QSizeF sizeOf(const LabelCanvasNode &node)
{
    if (const auto *line = dynamic_cast<const LineNode *>(&node))
        return {line->width(), line->height()};
    return node.size().value_or(QSizeF());
}

} // namespace

TEST(CvAdapterCreationTest, NewNodesTakeTheirSizeFromTheLabel)
{
    const QSizeF small(60, 40); // 180 x 120 canvas units
    const QSizeF large(300, 200); // 900 x 600
    const QSizeF wide(181.0 / 3, 40); // 181 wide
    const WillNewNodeInfo rectangle{.code = NodeCode::Path, .shapeType = LvShapeNodeType::Rectangle};
    const SizedCase cases[] = {
        {"barcode shrunk to half the width", small, {.code = NodeCode::Barcode}, QSizeF(90, 90 * 90.0 / 210), 10.0},
        {"qr code shrunk to half the height", small, {.code = NodeCode::Qrcode}, QSizeF(60, 60), 15.0},
        {"line half the width", small, {.code = NodeCode::Line}, QSizeF(90, 10)},
        {"shape half the smaller side", small, rectangle, QSizeF(60, 60)},
        {"barcode as it is", large, {.code = NodeCode::Barcode}, QSizeF(210, 90), 10.0},
        {"qr code as it is", large, {.code = NodeCode::Qrcode}, QSizeF(150, 150), 15.0},
        {"line of a 181 wide label", wide, {.code = NodeCode::Line}, QSizeF(90, 10)},
    };
    for (const SizedCase &c : cases) {
        SCOPED_TRACE(c.name);
        Editor editor(c.labelMm);
        const LabelNodePtr node = editor.create(c.info);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->code(), c.info.code);
        EXPECT_EQ(node->offset(), QPointF(12, 7)) << "placed where the press was, in canvas units";
        const QSizeF size = sizeOf(*node);
        EXPECT_NEAR(size.width(), c.size.width(), 0.01);
        EXPECT_NEAR(size.height(), c.size.height(), 0.01);
        if (c.fontHeight) {
            const auto barcode = std::dynamic_pointer_cast<CvBarcodeNode>(node);
            ASSERT_NE(barcode, nullptr);
            EXPECT_EQ(barcode->fontHeight(), *c.fontHeight);
            EXPECT_EQ(barcode->content(), QStringLiteral("12345678"));
        }
    }
}

TEST(CvAdapterCreationTest, EveryKindGetsItsDefaultsAndIsSelectedAlone)
{
    Editor editor(QSizeF(60, 40));
    const LabelNodePtr text = editor.create({.code = NodeCode::Text});
    ASSERT_NE(text, nullptr);
    const auto textNode = std::dynamic_pointer_cast<CvTextNode>(text);
    ASSERT_NE(textNode, nullptr);
    EXPECT_EQ(textNode->text(), QStringLiteral("Double click enter"));
    EXPECT_EQ(textNode->fontSize(), 10.0);
    EXPECT_EQ(text->label(), QStringLiteral("Text"));
    EXPECT_LE(text->box().width(), 200);

    const auto barcode = std::dynamic_pointer_cast<CvBarcodeNode>(editor.create({.code = NodeCode::Barcode}));
    ASSERT_NE(barcode, nullptr);
    EXPECT_EQ(barcode->barcodeType(),
              (LvBarcodeType{.type = BarcodeSymbology::Code128, .name = QStringLiteral("CODE128"), .maxLength = 80}));
    EXPECT_EQ(barcode->label(), QStringLiteral("Barcode"));
    const auto qr = std::dynamic_pointer_cast<CvBarcodeNode>(editor.create({.code = NodeCode::Qrcode}));
    ASSERT_NE(qr, nullptr);
    EXPECT_EQ(qr->barcodeType(), (LvBarcodeType{.type = BarcodeSymbology::QrCode, .name = QStringLiteral("QR-CODE")}));
    EXPECT_EQ(qr->label(), QStringLiteral("QR code"));

    const auto serial = std::dynamic_pointer_cast<LvSerialNode>(editor.create({.code = NodeCode::SerialNumber}));
    ASSERT_NE(serial, nullptr);
    EXPECT_EQ(serial->text(), QStringLiteral("0000"));
    EXPECT_EQ(serial->label(), QStringLiteral("Sequence"));

    const auto time = std::dynamic_pointer_cast<CvDateTimeNode>(editor.create({.code = NodeCode::Datetime}));
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->dateFormat(), QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(time->timeFormat(), QStringLiteral("HH:mm:ss"));
    EXPECT_EQ(time->label(), QStringLiteral("Time"));

    const WillNewImage picked{.content = QStringLiteral("iVBORw0KGgo="), .source = QStringLiteral("/home/u/logo.png"),
                              .size = QSizeF(45, 30)};
    const auto image = std::dynamic_pointer_cast<CvImageNode>(
        editor.create({.code = NodeCode::Image, .image = picked}));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->type(), NodeImageType::Binary);
    EXPECT_EQ(image->content(), picked.content);
    EXPECT_EQ(image->binaryPath(), picked.source);
    EXPECT_EQ(image->size(), QSizeF(45, 30));
    EXPECT_EQ(image->templateSize(), QSizeF(180, 120));
    EXPECT_EQ(image->label(), QStringLiteral("Image"));

    const LabelNodePtr oval = editor.create({.code = NodeCode::Path, .shapeType = LvShapeNodeType::Oval});
    ASSERT_NE(oval, nullptr);
    EXPECT_EQ(oval->label(), QStringLiteral("Shape-Round"));
    const LabelNodePtr line = editor.create({.code = NodeCode::Line});
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->label(), QStringLiteral("Shape-Line"));

    // Adding builds the symbol, which fetches its picture from the web.
    const auto symbol = std::dynamic_pointer_cast<LvMaterialNode>(
        editor.create({.code = NodeCode::Symbol, .material = cat()}));
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->code(), NodeCode::Symbol);
    EXPECT_EQ(symbol->content(), QStringLiteral("http://192.0.2.1/cat.svg"));
    EXPECT_EQ(symbol->type(), NodeImageType::NetworkSvg);
    EXPECT_EQ(symbol->size(), QSizeF(90, 90));
    EXPECT_EQ(symbol->place().groupName, QStringLiteral("Animals"));
    EXPECT_EQ(symbol->place().groupIndex, 2);
    EXPECT_EQ(symbol->place().index, 5);
    EXPECT_EQ(symbol->label(), QStringLiteral("Symbol"));
    const auto *symbols = static_cast<CvMaterialAdapter *>(editor.controller.adapterOfCode(NodeCode::Symbol));
    const auto *materials = static_cast<CvMaterialAdapter *>(editor.controller.adapterOfCode(NodeCode::Material));
    EXPECT_EQ(symbols->lastMaterial()->child.source, cat().child.source);
    EXPECT_FALSE(materials->lastMaterial()) << "the material adapter remembers only materials";

    // The last one made is selected alone and is its adapter's current node.
    EXPECT_EQ(editor.controller.selection(), QList<CanvasNodePtr>{symbol});
    EXPECT_EQ(symbols->nodes(), QList<LabelNodePtr>{symbol});
    EXPECT_EQ(editor.controller.nodes().size(), 9);
    // A plain-http address off this machine is refused before any request: nothing is left in flight.
    EXPECT_TRUE(symbol->loadError());
}

TEST(CvAdapterCreationTest, NewTextsAreLabelledTextThenText1ThenText2)
{
    Editor editor(QSizeF(60, 40));
    QStringList labels;
    for (int i = 0; i < 3; ++i) {
        const LabelNodePtr node = editor.create({.code = NodeCode::Text});
        ASSERT_NE(node, nullptr);
        labels.append(node->label().value_or(QString()));
    }
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Text"), QStringLiteral("Text1"), QStringLiteral("Text2")}));
}

TEST(CvAdapterCreationTest, ANodeFromTheHostsBuilderIsAddedAndTheAdapterMakesNone)
{
    Editor editor(QSizeF(60, 40));
    const auto hosts = std::make_shared<CvTextNode>(
        CvTextNode::Options{.node = {.canvas = {.key = QStringLiteral("host"), .label = QStringLiteral("Greeting")}},
                            .text = QStringLiteral("Hello")});
    editor.host.answer(QStringLiteral("builderCustomNode"), LabelNodePtr(hosts), 20ms);
    const LabelNodePtr node = editor.create({.code = NodeCode::Text});
    EXPECT_EQ(node, hosts);
    EXPECT_EQ(editor.text->created, 0);
    EXPECT_EQ(editor.controller.nodes().size(), 1);
    EXPECT_EQ(editor.controller.selection(), QList<CanvasNodePtr>{hosts});
    ASSERT_FALSE(editor.host.calls().isEmpty());
    EXPECT_EQ(editor.host.calls().front().operation, QStringLiteral("builderCustomNode"));
    EXPECT_EQ(editor.host.calls().front().arguments.at(2), QVariant(QPointF(12, 7))) << "the press in canvas units";

    // Without the host's node the adapter makes its own.
    editor.host.answerNothing(QStringLiteral("builderCustomNode"));
    EXPECT_NE(editor.create({.code = NodeCode::Text}), nullptr);
    EXPECT_EQ(editor.text->created, 1);
}

TEST(CvAdapterCreationTest, ACreationWaitingForTheHostKeepsWhatWasArmedAtThePress)
{
    Editor editor(QSizeF(60, 40));
    editor.host.answerNothing(QStringLiteral("builderCustomNode"), 30ms);
    editor.controller.setWillNewNodeInfo(WillNewNodeInfo{.code = NodeCode::Material, .material = cat()});
    // The material, once added, fetches its picture from the web.
    ASSERT_TRUE(editor.pressAt(QPointF(12, 7)));

    // While the host thinks, the user picks another picture and then a rectangle.
    WillNewMaterial dog = cat();
    dog.child.source = QStringLiteral("http://192.0.2.1/dog.svg");
    editor.controller.setWillNewNodeInfo(WillNewNodeInfo{.code = NodeCode::Material, .material = dog});
    const WillNewNodeInfo rectangle{.code = NodeCode::Path, .shapeType = LvShapeNodeType::Rectangle};
    editor.controller.setWillNewNodeInfo(rectangle);

    ASSERT_TRUE(waitFor([&] { return !editor.controller.nodes().isEmpty(); }));
    const auto made = std::dynamic_pointer_cast<LvMaterialNode>(editor.controller.nodes().front());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->content(), QStringLiteral("http://192.0.2.1/cat.svg"));
    const auto *materials = static_cast<CvMaterialAdapter *>(editor.controller.adapterOfCode(NodeCode::Material));
    EXPECT_EQ(materials->lastMaterial()->child.source, QStringLiteral("http://192.0.2.1/cat.svg"));
    ASSERT_TRUE(editor.controller.willNewNodeInfo()) << "the later arming waits for the next press";
    EXPECT_EQ(editor.controller.willNewNodeInfo()->code, NodeCode::Path);

    const LabelNodePtr shape = editor.create(rectangle);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->code(), NodeCode::Path);
    // A plain-http address off this machine is refused before any request: nothing is left in flight.
    EXPECT_TRUE(made->loadError());
}

TEST(CvAdapterCreationTest, NothingMadeLeavesTheSelectionAndARightPressLeavesTheArming)
{
    Editor editor(QSizeF(60, 40));
    const LabelNodePtr text = editor.create({.code = NodeCode::Text});
    ASSERT_NE(text, nullptr);

    EXPECT_EQ(editor.create({.code = NodeCode::Material}), nullptr) << "no picture chosen";
    EXPECT_FALSE(editor.controller.willNewNodeInfo());
    EXPECT_EQ(editor.controller.selection(), QList<CanvasNodePtr>{text});

    editor.controller.setWillNewNodeInfo(WillNewNodeInfo{.code = NodeCode::Text});
    EXPECT_FALSE(editor.controller.onCanvasPointerDownCustom(
        {.position = QPointF(40, 40), .button = Qt::RightButton, .buttons = Qt::RightButton}));
    QCoreApplication::processEvents();
    EXPECT_TRUE(editor.controller.willNewNodeInfo());
    EXPECT_EQ(editor.controller.nodes().size(), 1);
}

TEST(CvAdapterCreationTest, AClickOnTheShownCanvasCreatesTheArmedNodeThere)
{
    Editor editor(QSizeF(60, 40));
    LabelCanvas view(editor.controller);
    view.resize(800, 500);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    editor.controller.setWillNewNodeInfo(WillNewNodeInfo{.code = NodeCode::Text});
    const QPointF at(20, 15);
    QTest::mouseClick(view.canvas(), Qt::LeftButton, {}, editor.controller.transform().map(at).toPoint());
    ASSERT_TRUE(waitFor([&] { return !editor.controller.willNewNodeInfo(); }));
    ASSERT_EQ(editor.controller.nodes().size(), 1);
    const CanvasNodePtr node = editor.controller.nodes().front();
    EXPECT_NEAR(node->offset().x(), at.x(), 1.0 / editor.controller.getScale());
    EXPECT_NEAR(node->offset().y(), at.y(), 1.0 / editor.controller.getScale());
    EXPECT_TRUE(editor.controller.isSelected(node->key()));
    EXPECT_FALSE(editor.controller.marqueeStart()) << "the press started no marquee";
}

TEST(CvAdapterCreationTest, TheInsertBarArmsWhatTheHostAnswersElseItsOwnRequest)
{
    Editor editor(QSizeF(60, 40));
    struct Arming
    {
        const char *name;
        NodeCode code;
        NewNodeRequest request;
        std::optional<WillNewNodeInfo> armed;
    };
    const Arming armings[] = {
        {"text whatever was armed", NodeCode::Text, {}, WillNewNodeInfo{.code = NodeCode::Text}},
        {"a shape without its type disarms", NodeCode::Path, {}, std::nullopt},
        {"a shape with its type", NodeCode::Path, {.shapeType = LvShapeNodeType::Oval},
         WillNewNodeInfo{.code = NodeCode::Path, .shapeType = LvShapeNodeType::Oval}},
        {"an image only the host can pick", NodeCode::Image, {}, std::nullopt},
        {"a material with its picture", NodeCode::Material, {.material = cat()},
         WillNewNodeInfo{.code = NodeCode::Material, .material = cat()}},
        {"a symbol without a picture disarms", NodeCode::Symbol, {}, std::nullopt},
    };
    for (const Arming &a : armings) {
        SCOPED_TRACE(a.name);
        editor.controller.setWillNewNodeInfo(WillNewNodeInfo{.code = NodeCode::Line});
        editor.arm(a.code, a.request);
        ASSERT_EQ(editor.controller.willNewNodeInfo().has_value(), a.armed.has_value());
        if (a.armed) {
            EXPECT_EQ(editor.controller.willNewNodeInfo()->code, a.armed->code);
            EXPECT_EQ(editor.controller.willNewNodeInfo()->shapeType, a.armed->shapeType);
            EXPECT_EQ(editor.controller.willNewNodeInfo()->material.has_value(), a.armed->material.has_value());
        }
        ASSERT_FALSE(editor.host.calls().isEmpty());
        EXPECT_EQ(editor.host.calls().back().operation, QStringLiteral("onPressedNewNodeBar")) << "the host is asked first";
    }

    // The host picks a picture: the image is armed, and the next press places it.
    const WillNewImage picked{.content = QStringLiteral("iVBORw0KGgo="), .source = QStringLiteral("/home/u/logo.png"),
                              .size = QSizeF(45, 30)};
    editor.host.answer(QStringLiteral("onPressedNewNodeBar"),
                       std::optional<WillNewNodeInfo>(WillNewNodeInfo{.code = NodeCode::Image, .image = picked}), 20ms);
    editor.arm(NodeCode::Image);
    ASSERT_TRUE(editor.controller.willNewNodeInfo());
    ASSERT_TRUE(editor.pressAt(QPointF(12, 7)));
    ASSERT_TRUE(waitFor([&] { return !editor.controller.nodes().isEmpty(); }));
    const auto image = std::dynamic_pointer_cast<CvImageNode>(editor.controller.nodes().front());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->binaryPath(), picked.source);
}

TEST(CvAdapterCreationTest, ThePanelEditsOneKindAndNeverSeveralImages)
{
    Editor editor(QSizeF(60, 40));
    auto text = [](const char *key) {
        return std::make_shared<CvTextNode>(CvTextNode::Options{.node = {.canvas = {.key = QString::fromLatin1(key)}}});
    };
    auto image = [](const char *key) {
        return std::make_shared<CvImageNode>(ImageNode::Options{.node = {.canvas = {.key = QString::fromLatin1(key)}}});
    };
    const auto barcode = std::make_shared<CvBarcodeNode>(
        CvBarcodeNode::Options{.node = {.canvas = {.key = QStringLiteral("b")}}});
    editor.controller.addAll({text("t1"), barcode, text("t2"), image("i1"), image("i2")}, false);
    struct Selected
    {
        const char *name;
        QStringList keys;
        std::optional<NodeCode> adapter;
    };
    const Selected cases[] = {
        {"nothing", {}, std::nullopt},
        {"two texts", {QStringLiteral("t1"), QStringLiteral("t2")}, NodeCode::Text},
        {"a text and a barcode", {QStringLiteral("t1"), QStringLiteral("b")}, std::nullopt},
        {"one image", {QStringLiteral("i2")}, NodeCode::Image},
        {"two images", {QStringLiteral("i1"), QStringLiteral("i2")}, std::nullopt},
    };
    for (const Selected &c : cases) {
        SCOPED_TRACE(c.name);
        editor.controller.setSelection(KeySet(c.keys));
        CvBaseAdapter *adapter = editor.controller.curAdapter();
        ASSERT_EQ(adapter != nullptr, c.adapter.has_value());
        if (!adapter)
            continue;
        EXPECT_EQ(adapter->code(), *c.adapter);
        QStringList edited;
        for (const LabelNodePtr &node : adapter->nodes().value_or(QList<LabelNodePtr>()))
            edited.append(node->key());
        EXPECT_EQ(edited, c.keys) << "the adapter edits the selection in depth order";
    }
}

namespace {

// One text node selected and its adapter current, the undo history starting from it.
struct SelectEdit : ::testing::Test
{
    Editor editor{QSizeF(60, 40)};
    std::shared_ptr<CvTextNode> node = std::make_shared<CvTextNode>(
        CvTextNode::Options{.node = {.canvas = {.key = QStringLiteral("t")}}, .text = QStringLiteral("Hi"), .fontSize = 10});
    CvBaseAdapter *adapter = nullptr;
    int repaints = 0;

    void SetUp() override
    {
        editor.controller.addAll({node}, false);
        editor.controller.initNodesStack();
        editor.controller.select(node->key());
        adapter = editor.controller.curAdapter();
        ASSERT_EQ(adapter, editor.controller.adapterOfCode(NodeCode::Text));
        QObject::connect(&editor.controller, &InfiniteCanvasController::changed, [this] { ++repaints; });
    }

    void write(double fontSize, CvSelectUpdate update)
    {
        node->setFontSize(fontSize);
        adapter->updateSelectNode(editor.controller, update);
        QCoreApplication::processEvents(); // an unforced entry is taken after the event
    }

    int undoSteps()
    {
        int steps = 0;
        while (editor.controller.undo())
            ++steps;
        return steps;
    }
};

constexpr CvSelectUpdate live{.addChange = false};
constexpr CvSelectUpdate commit{.addChange = true, .addChangeForce = false};
constexpr CvSelectUpdate choice{};

} // namespace

TEST_F(SelectEdit, LiveEditsRepaintWithoutAnUndoEntry)
{
    write(11, live);
    write(12, live);
    EXPECT_EQ(repaints, 2);
    EXPECT_FALSE(editor.controller.canUndo());
}

TEST_F(SelectEdit, ACommitTakesOneEntryAndNoneWithoutAChange)
{
    write(11, live);
    write(12, commit);
    write(12, commit);
    EXPECT_EQ(undoSteps(), 1);
    EXPECT_EQ(std::static_pointer_cast<CvTextNode>(editor.controller.getNode(QStringLiteral("t")))->fontSize(), 10.0)
        << "the one entry goes back past the live edits";
}

TEST_F(SelectEdit, EveryDiscreteChoiceTakesAnEntryEvenOfTheSameValue)
{
    write(14, choice);
    write(14, choice);
    EXPECT_EQ(repaints, 2);
    EXPECT_EQ(undoSteps(), 2);
}

TEST_F(SelectEdit, NoCurrentNodesMeansNoRepaintAndNoEntry)
{
    adapter->setNodes(std::nullopt);
    write(14, choice);
    adapter->setNodes(QList<LabelNodePtr>{});
    write(15, choice);
    EXPECT_EQ(repaints, 0);
    EXPECT_FALSE(editor.controller.canUndo());
}
