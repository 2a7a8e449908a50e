// The editor controller's own state and document operations over engine nodes: the document it
// writes, the serial test, the label settings, styling, turning and naming the selection.
#include "JarsEditor.h"

#include "node/BarcodeNode.h"
#include "node/LvSerialNode.h"
#include "node/LvTextNode.h"
#include "state/CorvanaController.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

// Only the key and the offset are set. The helpers below pass no offset, so their nodes all lie at
// the origin and differ by key and depth.
LabelCanvasNode::Options at(const char *key, QPointF offset = {})
{
    return {.canvas = {.key = QString::fromLatin1(key), .offset = offset}};
}

// A null label leaves setLabel uncalled; the naming test uses that for a text node without a
// label.
std::shared_ptr<LvTextNode> textNode(const char *key, const char *label = nullptr)
{
    auto node = std::make_shared<LvTextNode>(
        LvTextNode::Options{.node = {.canvas = {.key = QString::fromLatin1(key)}}, .text = QStringLiteral("abc")});
    if (label)
        node->setLabel(QString::fromUtf8(label));
    return node;
}

// The content is 123 whatever the content type, so two barcodes that differ only in contentType
// show that an answer follows the declared type and not the digits in the content.
std::shared_ptr<BarcodeNode> barcodeNode(const char *key, NodeCode code = NodeCode::Barcode,
                                         NodeContentType content = NodeContentType::String)
{
    return std::make_shared<BarcodeNode>(
        BarcodeNode::Options{.node = at(key), .code = code, .content = QStringLiteral("123"), .contentType = content});
}

std::shared_ptr<LvSerialNode> serialNode(const char *key)
{
    return std::make_shared<LvSerialNode>(LvSerialNode::Options{.text = {.node = at(key)}, .serial = QStringLiteral("001")});
}

} // namespace

// The label is 120 by 90 canvas units at a template scale of 3, which is 40 by 30 millimetres. The
// nudge step of 3.0 is then one millimetre.
TEST(CorvanaControllerTest, ConstructionKeepsTheEditorFieldsAndWorksInMillimetresOfThreeUnits)
{
    const auto editor = makeEditor();
    EXPECT_EQ(editor->columnCount(), 2);
    EXPECT_EQ(editor->columnSpacing(), 1.5);
    EXPECT_EQ(editor->templateShapeId(), QStringLiteral("spec-7"));
    EXPECT_EQ(editor->title(), QStringLiteral("Jars"));
    EXPECT_FALSE(editor->isRightPressed());
    EXPECT_EQ(editor->templateScale(), 3.0);
    EXPECT_EQ(editor->labelSize(), QSizeF(120, 90));
    EXPECT_EQ(editor->nudgeStep(), 3.0);
    EXPECT_EQ(editor->backgroundColor(), 0xFFFFFFFFu);
    EXPECT_TRUE(editor->nodes().isEmpty());
}

TEST(CorvanaControllerTest, EditorsGivenOneClipboardShareIt)
{
    // Copying in the first editor has to fill this list in place: if it put a new list in its own
    // pointer, the second editor would still look at the empty one.
    const NodeClipboard shared = std::make_shared<QList<CanvasNodePtr>>();
    CorvanaController first(CorvanaSettings{.copyNodes = shared, .size = QSizeF(40, 30)});
    CorvanaController second(CorvanaSettings{.copyNodes = shared, .size = QSizeF(40, 30)});
    first.addAll({textNode("t1")}, false);
    first.copy(first.nodes());
    EXPECT_TRUE(second.hasCopy());
    EXPECT_EQ(second.clipboard(), shared);
}

TEST(CorvanaControllerTest, ExportWritesTheEditorsSchemaAndEveryNodeInDepthOrder)
{
    const auto editor = makeEditor();
    editor->addAll({textNode("t1"), barcodeNode("b1"), serialNode("s1")}, false);
    const Json document = Json::parse(editor->exportJson().toStdString());

    const Json &schema = document["schema"];
    EXPECT_EQ(schema["version"], "003");
    EXPECT_EQ(schema["device"], "windows");
    EXPECT_EQ(schema["size"]["width"].get<double>(), 120.0);
    EXPECT_EQ(schema["size"]["height"].get<double>(), 90.0);
    // Reading the value as a double also converts an integer, so the next check would pass for a
    // plain 3. This one pins that the number is written in floating-point form.
    EXPECT_TRUE(schema["scale"].is_number_float());
    EXPECT_EQ(schema["scale"].get<double>(), 3.0);
    EXPECT_EQ(schema["circular"], false);
    EXPECT_EQ(schema["quarter_turns"], 0);
    EXPECT_TRUE(schema["background_image"].is_null());
    // The colour is compared unsigned: all 32 bits are set, 4294967295, which a signed 32-bit
    // write would turn into -1.
    EXPECT_EQ(schema["background_color"], 0xFFFFFFFFu);
    EXPECT_EQ(schema["column_count"], 2);
    EXPECT_EQ(schema["column_spacing"].get<double>(), 1.5);
    EXPECT_EQ(schema["template_shape_id"], "spec-7");
    EXPECT_EQ(schema["title"], "Jars");

    const Json &templates = document["templates"];
    ASSERT_EQ(templates.size(), 3u);
    EXPECT_EQ(templates[0]["id"], "t1");
    EXPECT_EQ(templates[0]["code"], "text");
    EXPECT_EQ(templates[1]["id"], "b1");
    EXPECT_EQ(templates[1]["code"], "barcode");
    EXPECT_EQ(templates[2]["id"], "s1");
    EXPECT_EQ(templates[2]["code"], "serialNumber");
    for (std::size_t i = 0; i < templates.size(); ++i)
        EXPECT_EQ(templates[i], editor->nodes()[static_cast<qsizetype>(i)]->toJson()) << i;

    // What the editor writes, the editor's schema reader takes back whole.
    EXPECT_EQ(LabelTemplateSchema::fromJson(schema).toJson(), schema);
}

TEST(CorvanaControllerTest, TheStorageHoldsTheLiveNodesAndTheTitleWhenNoneIsNull)
{
    auto editor = std::make_unique<CorvanaController>(CorvanaSettings{.size = QSizeF(40, 30)});
    const auto text = textNode("t1");
    editor->addAll({text}, false);
    const LabelTemplateStorage storage = editor->templateStorage();
    ASSERT_EQ(storage.templates.size(), 1);
    // Pointer equality: the storage holds the editor's own node, not a copy, so a later change to
    // the node shows in the storage as well.
    EXPECT_EQ(storage.templates.front(), text);
    const Json schema = storage.schema.toJson();
    EXPECT_TRUE(schema["title"].is_null());
    EXPECT_TRUE(schema["template_shape_id"].is_null());
    EXPECT_EQ(schema["column_count"], 1);
}

TEST(CorvanaControllerTest, SerialNumbersComeFromSerialNodesAndNumberBarcodesOnly)
{
    const struct
    {
        const char *what;
        // A function and not a list, so that nodes are built when a row runs and none is shared
        // between editors.
        std::function<QList<CanvasNodePtr>()> nodes;
        bool serial;
    } rows[] = {
        {"empty label", [] { return QList<CanvasNodePtr>{}; }, false},
        {"text", [] { return QList<CanvasNodePtr>{textNode("t")}; }, false},
        {"serial node", [] { return QList<CanvasNodePtr>{textNode("t"), serialNode("s")}; }, true},
        {"barcode of text", [] { return QList<CanvasNodePtr>{barcodeNode("b")}; }, false},
        {"barcode of a time", [] { return QList<CanvasNodePtr>{barcodeNode("b", NodeCode::Barcode, NodeContentType::Time)}; }, false},
        {"barcode of a number", [] { return QList<CanvasNodePtr>{barcodeNode("b", NodeCode::Barcode, NodeContentType::Number)}; }, true},
        {"QR code of a number", [] { return QList<CanvasNodePtr>{barcodeNode("q", NodeCode::Qrcode, NodeContentType::Number)}; }, true},
    };
    for (const auto &row : rows) {
        const auto editor = makeEditor();
        editor->addAll(row.nodes(), false);
        // A number in the content is not enough: the barcode of text also holds 123 and gives
        // false. What counts is a serial node, or a line or QR code whose content type is Number.
        EXPECT_EQ(editor->isIncludeSerialNumber(), row.serial) << row.what;
    }
}

TEST(CorvanaControllerTest, LabelSettingsChangeInTheirOrder)
{
    const auto image = LvImage::create(QStringLiteral("https://example.com/a.png"), std::nullopt, std::nullopt,
                                       LvImageType::Network);
    // Worked from a label of 120 by 90 units. Circular takes the longer side, 120 by 120. A turn
    // swaps width and height only when the old and new turns differ in being odd or even: 0 to 1
    // swaps, 1 to 3 does not, 1 to 2 swaps back. A size comes in millimetres, so 50 by 20 becomes
    // 150 by 60, and it overrides both the square and the swap. Removing the image beats setting
    // one in the same update.
    const struct
    {
        const char *what;
        std::vector<TemplateUpdate> updates;
        QSizeF size;
        int turns;
        bool circular;
        bool image;
    } rows[] = {
        {"circular squares on the longer side", {{.circular = true}}, {120, 120}, 0, true, false},
        {"not circular keeps the size", {{.circular = false}}, {120, 90}, 0, false, false},
        {"one quarter turn swaps", {{.quarterTurns = 1}}, {90, 120}, 1, false, false},
        {"then three keeps the swap", {{.quarterTurns = 1}, {.quarterTurns = 3}}, {90, 120}, 3, false, false},
        {"then two swaps back", {{.quarterTurns = 1}, {.quarterTurns = 2}}, {120, 90}, 2, false, false},
        {"size in millimetres", {{.size = QSizeF(50, 20)}}, {150, 60}, 0, false, false},
        {"size wins over the square", {{.circular = true, .size = QSizeF(50, 20)}}, {150, 60}, 0, true, false},
        {"size after the turn", {{.quarterTurns = 1, .size = QSizeF(50, 20)}}, {150, 60}, 1, false, false},
        {"background image", {{.backgroundImage = image}}, {120, 90}, 0, false, true},
        {"removal wins", {{.backgroundImage = image, .removeBackgroundImage = true}}, {120, 90}, 0, false, false},
        {"removal later", {{.backgroundImage = image}, {.removeBackgroundImage = true}}, {120, 90}, 0, false, false},
    };
    for (const auto &row : rows) {
        const auto editor = makeEditor();
        for (const TemplateUpdate &update : row.updates)
            editor->updateTemplate(update);
        EXPECT_EQ(editor->labelSize(), row.size) << row.what;
        EXPECT_EQ(editor->quarterTurns(), row.turns) << row.what;
        EXPECT_EQ(editor->circular(), row.circular) << row.what;
        EXPECT_EQ(editor->backgroundImage() != nullptr, row.image) << row.what;
    }
}

TEST(CorvanaControllerTest, BackgroundColourChangesAndRecordsNoUndoStep)
{
    const auto editor = makeEditor();
    editor->addAll({textNode("t1")}, false);
    // The undo stack starts after the node is in place, so adding it is no step to undo and
    // canUndo below speaks of the colour change alone.
    editor->initNodesStack();
    editor->updateTemplate(TemplateUpdate{.backgroundColor = 0xFFFF0000});
    // Snapshots are queued, so without this call canUndo could be false merely because nothing had
    // been recorded yet.
    recordQueuedSnapshots();
    EXPECT_EQ(editor->backgroundColor(), 0xFFFF0000u);
    EXPECT_FALSE(editor->canUndo());
    EXPECT_EQ(Json::parse(editor->exportJson().toStdString())["schema"]["background_color"], 0xFFFF0000u);
}

TEST(CorvanaControllerTest, ResetFitsTheLabelIntoTheViewAndNoResetKeepsTheZoom)
{
    const auto editor = makeEditor();
    QSignalSpy changed(editor.get(), &InfiniteCanvasController::changed);
    editor->updateTemplate(TemplateUpdate{.size = QSizeF(10, 10)});
    EXPECT_EQ(changed.count(), 1) << "before the first layout the views still hear of the change";

    editor->setViewportSize(QSizeF(420, 320));
    editor->updateTemplate(TemplateUpdate{.isReset = false, .size = QSizeF(100, 100)});
    EXPECT_EQ(editor->getScale(), 1.0) << "the zoom stays";
    editor->updateTemplate(TemplateUpdate{.isReset = true});
    EXPECT_DOUBLE_EQ(editor->getScale(), 200.0 / 300.0) << "the 300-unit label fits 200 of 320 pixels";
    // At a scale of 2/3 the label covers 200 by 200 pixels. Centred in 420 by 320 that leaves (420
    // - 200) / 2 = 110 to the left and (320 - 200) / 2 = 60 above, which is where the label's
    // origin must land.
    const QPointF corner = editor->transform().map(QPointF(0, 0));
    EXPECT_DOUBLE_EQ(corner.x(), 110.0);
    EXPECT_DOUBLE_EQ(corner.y(), 60.0);
}

TEST(CorvanaControllerTest, TextStyleReachesTextNodesAndOnlyTheFontOfLineBarcodes)
{
    const auto editor = makeEditor();
    const auto text = textNode("t");
    const auto serial = serialNode("s");
    const auto barcode = barcodeNode("b");
    const auto qr = barcodeNode("q", NodeCode::Qrcode);
    const auto unselected = textNode("u");
    editor->addAll({text, serial, barcode, qr, unselected}, false);
    editor->initNodesStack();
    // Each select adds to the selection instead of replacing it, which is why one styling call
    // below reaches all four nodes. The node u is left out as the control.
    for (const char *key : {"t", "s", "b", "q"})
        editor->select(QString::fromLatin1(key));
    const auto family = std::make_shared<LvFontFamily>(LvFontFamily::Fields{.fontFamily = QStringLiteral("Serif")});

    editor->selectionTextStyle({.bold = true, .decoration = NodeTextDecoration::Underline, .fontFamily = family,
                                .fontSize = 14.0, .italic = true, .reverse = true});
    for (const std::shared_ptr<LvTextNode> &node : {text, std::static_pointer_cast<LvTextNode>(serial)}) {
        EXPECT_TRUE(node->bold());
        EXPECT_TRUE(node->italic());
        EXPECT_TRUE(node->reverse());
        EXPECT_EQ(node->decoration(), NodeTextDecoration::Underline);
        EXPECT_EQ(node->fontSize(), 14.0);
        EXPECT_EQ(node->lvFontFamily(), family);
    }
    EXPECT_EQ(barcode->fontHeight(), 14.0);
    EXPECT_EQ(barcode->fontFamily(), family);
    EXPECT_FALSE(barcode->textBold()) << "a barcode's text takes font and size only";
    // The QR code was selected as well, so its height of 12.0 and its missing family come from its
    // kind and not from being left out of the selection.
    EXPECT_EQ(qr->fontHeight(), 12.0) << "a QR code is skipped";
    EXPECT_EQ(qr->fontFamily(), nullptr);
    EXPECT_FALSE(unselected->bold());
    recordQueuedSnapshots();
    EXPECT_TRUE(editor->canUndo()) << "one undo step";

    // A field left out means no change, so clearing the family needs a flag of its own; a missing
    // fontFamily alone would leave the old one.
    editor->selectionTextStyle({.addChange = false, .removeFamily = true});
    EXPECT_EQ(text->lvFontFamily(), nullptr);
    EXPECT_EQ(barcode->fontFamily(), nullptr);
    EXPECT_TRUE(text->bold()) << "what is not given stays";
}

TEST(CorvanaControllerTest, TextStyleWithoutSelectionChangesNothing)
{
    const auto editor = makeEditor();
    const auto text = textNode("t");
    editor->addAll({text}, false);
    editor->initNodesStack();
    QSignalSpy changed(editor.get(), &InfiniteCanvasController::changed);
    editor->selectionTextStyle({.bold = true});
    recordQueuedSnapshots();
    EXPECT_FALSE(text->bold());
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(editor->canUndo());
}

TEST(CorvanaControllerTest, TurningTheSelectionKeepsAnglesWithinAFullTurn)
{
    // Sums wrap into the range from 0 up to but not including 360. 300 + 90 is 390 and gives 30; 0
    // - 90 gives 270, not the -90 a plain remainder would leave; 90 + 270 is exactly 360 and gives
    // 0; 10 + 725 is 735, two turns over 15. The last row checks that fractions survive.
    const struct
    {
        double start;
        double by;
        double result;
    } rows[] = {{300, 90, 30}, {0, -90, 270}, {90, 270, 0}, {10, 725, 15}, {0, -720, 0}, {45.5, 0.25, 45.75}};
    for (const auto &row : rows) {
        const auto editor = makeEditor();
        const auto turned = textNode("t");
        const auto still = textNode("u");
        turned->update({.angle = row.start});
        editor->addAll({turned, still}, false);
        editor->initNodesStack();
        editor->select(QStringLiteral("t"));
        editor->selectionOffsetAngle(row.by);
        recordQueuedSnapshots();
        EXPECT_DOUBLE_EQ(turned->angle(), row.result) << row.start << " + " << row.by;
        EXPECT_EQ(still->angle(), 0.0);
        // Holds for the row of -720 too: a turn that ends at the angle it began with still records
        // a step.
        EXPECT_TRUE(editor->canUndo());
    }
}

TEST(CorvanaControllerTest, DefaultLabelsAreUniqueWithinTheKind)
{
    const auto editor = makeEditor();
    editor->addAll({textNode("t1", "Text"), textNode("t2", "Text1"), textNode("t3", "Text3"), textNode("t4"),
                    barcodeNode("b1")},
                   false);
    // The last node is the barcode. It takes the very label that is free among the text nodes, so
    // a search over every kind would skip to Text4.
    editor->nodes().last()->setLabel(QStringLiteral("Text2"));
    EXPECT_EQ(editor->getDefNodeLabel(NodeCode::Text, QStringLiteral("Text")), QStringLiteral("Text2"))
        << "a barcode labelled Text2 does not count";
    EXPECT_EQ(editor->getDefNodeLabel(NodeCode::Text, QStringLiteral("Note")), QStringLiteral("Note"));
    EXPECT_EQ(editor->getDefNodeLabel(NodeCode::Barcode, QStringLiteral("Text")), QStringLiteral("Text"));
    // The wanted label is taken among barcodes, so a number is put after it whole: Text2 followed
    // by 1. The 2 already there is not counted up to Text3.
    EXPECT_EQ(editor->getDefNodeLabel(NodeCode::Barcode, QStringLiteral("Text2")), QStringLiteral("Text21"));
}

TEST(CorvanaControllerTest, WhenEveryNumberedLabelIsTakenTheLastIsGivenAgain)
{
    const auto editor = makeEditor();
    QList<CanvasNodePtr> nodes;
    nodes.append(textNode("t0", "Text"));
    for (int number = 1; number <= 9999; ++number) {
        const QByteArray key = "t" + QByteArray::number(number);
        auto node = textNode(key.constData());
        node->setLabel(QStringLiteral("Text") + QString::number(number));
        nodes.append(node);
    }
    editor->addAll(nodes, false);
    // The search ends at 9999 and hands back a label that is already in use, so a caller can't
    // take the result as unique in a label this full.
    EXPECT_EQ(editor->getDefNodeLabel(NodeCode::Text, QStringLiteral("Text")), QStringLiteral("Text9999"));
}
