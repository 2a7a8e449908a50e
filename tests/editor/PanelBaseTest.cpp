// The property column and the panels' edit fields in a real editor view: which panel the column
// shows for a selection, the undo entries the three write modes take through real number boxes and
// line type menus, and rebuilds that leave a field's uncommitted text alone.
#include "EditorCanvasFixture.h"
#include "FakeCorvanaHost.h"
#include "ImageTestSupport.h"

#include "adapters/CvShapeAdapter.h"
#include "config/CorvanaConfig.h"
#include "custom/CustomDropdownButton.h"
#include "design/dialog/BWOverlayService.h"
#include "fluent/FluentMenuFlyout.h"
#include "fluent/FluentMenuFlyoutItem.h"
#include "fluent/FluentNumberBox.h"
#include "fluent/FlyoutController.h"
#include "fluent/FlyoutLayer.h"
#include "label/LabelNumberBox.h"
#include "panels/EditBaseView.h"
#include "panels/EditLineType.h"
#include "panels/EditTextFiled.h"
#include "panels/RightEditView.h"
#include "state/CorvanaController.h"
#include "views/CorvanaView.h"
#include "views/nodes/CvImageNode.h"
#include "views/nodes/CvLineNode.h"
#include "views/nodes/CvShapeNode.h"
#include "views/nodes/CvTextNode.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

// A shape panel made of the base's fields alone: the thickness (0.1 to 5) in a number box, the
// line type, and a commit-only text field over the element's label.
class FieldsPanel : public EditBaseView<CvShapeAdapter, CvShapeNode>
{
public:
    using EditBaseView::EditBaseView;

    EditNumberBox<double> *thickness = nullptr;
    EditLineType *lineType = nullptr;
    EditTextFiled *name = nullptr;
    QLineEdit *elsewhere = nullptr;
    int refreshes = 0;

protected:
    void buildChildren(QVBoxLayout &rows) override
    {
        thickness = numberBox<double>(
            QStringLiteral("Thickness"), [](const CvShapeNode &node) { return node.thickness(); },
            [](CvShapeNode &node, double value) { node.setThickness(value); }, {.min = 0.1, .max = 5.0});
        rows.addWidget(thickness);
        lineType = new EditLineType(0, [this](int index) {
            applyChoice([index](CvShapeNode &node) { node.setLineType(EditLineType::lineTypes().at(index)); });
        });
        rows.addWidget(lineType);
        name = new EditTextFiled({}, {.onCommit = [this](const QString &text) {
                                     applyChoice([&text](CvShapeNode &node) { node.setLabel(text); });
                                 }});
        rows.addWidget(name);
        elsewhere = new QLineEdit;
        rows.addWidget(elsewhere);
    }

    void refreshChildren() override
    {
        ++refreshes;
        const std::shared_ptr<CvShapeNode> node = infoNode();
        if (!node)
            return;
        thickness->setValue(node->thickness());
        lineType->setIndex(EditLineType::indexOf(node->lineType()));
        name->setText(node->label().value_or(QString()));
    }
};

LabelCanvasNode::Options place(const char *key, double x)
{
    return {.canvas = {.key = QString::fromLatin1(key), .size = QSizeF(30, 20), .offset = QPointF(x, 30)}};
}

std::shared_ptr<CvShapeNode> shape(const char *key, double x, double thickness, LvShapeNodeType type)
{
    return std::make_shared<CvShapeNode>(ShapeNode::Options{.node = place(key, x), .type = type, .thickness = thickness});
}

std::shared_ptr<CvLineNode> line(const char *key, double x, double thickness, LvLineType type)
{
    LineNode::Options options;
    options.node = place(key, x);
    options.thickness = thickness;
    options.type = type;
    return std::make_shared<CvLineNode>(options);
}

std::shared_ptr<CvImageNode> image(const char *key, double x)
{
    return std::make_shared<CvImageNode>(
        ImageNode::Options{.node = place(key, x), .content = QString::fromLatin1(pngBytes(QSize(8, 8)).toBase64())});
}

struct PanelBaseTest : ::testing::Test
{
    FakeCorvanaHost host;
    CorvanaConfig config{host, host};
    std::unique_ptr<CorvanaController> editor = std::make_unique<CorvanaController>(
        CorvanaSettings{.size = QSizeF(100, 60)});
    // The rectangle's 1.25 shows one decimal as 1.3 (rounded half away from zero).
    std::shared_ptr<CvShapeNode> oval = shape("oval", 0, 2, LvShapeNodeType::Oval);
    std::shared_ptr<CvShapeNode> rectangle = shape("rect", 40, 1.25, LvShapeNodeType::Rectangle);
    std::shared_ptr<CvLineNode> solid = line("solid", 80, 1, LvLineType::SolidLine);
    std::shared_ptr<CvLineNode> dotted = line("dotted", 120, 3, LvLineType::DottedLinePoint);
    std::shared_ptr<CvImageNode> picture1 = image("picture1", 160);
    std::shared_ptr<CvImageNode> picture2 = image("picture2", 200);
    std::shared_ptr<CvTextNode> text = std::make_shared<CvTextNode>(
        LvTextNode::Options{.node = place("text", 240), .text = QStringLiteral("Hello")});
    std::unique_ptr<CorvanaView> view;
    FieldsPanel *panel = nullptr;

    void SetUp() override
    {
        editor->addAll({oval, rectangle, solid, dotted, picture1, picture2, text}, false);
        editor->initNodesStack();
        view = std::make_unique<CorvanaView>(*editor, config);
        view->resize(1200, 700);
        BWOverlayService::install(view.get(), {});
        panel = new FieldsPanel(view->inheritedWidget());
        panel->setGeometry(0, 120, 290, 500);
        view->show();
        QApplication::setActiveWindow(view.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        panel->raise();
    }

    void selectOnly(std::initializer_list<const char *> keys)
    {
        editor->deselectAll();
        for (const char *key : keys)
            editor->select(QString::fromLatin1(key));
        QCoreApplication::processEvents();
    }

    QString shownPanel() const
    {
        const auto *column = view->findChild<RightEditView *>();
        return column && column->currentPanel() ? column->currentPanel()->objectName() : QString();
    }

    QLineEdit *box() const { return panel->thickness->lineEdit(); }
    QAbstractButton *arrow(const char *name) const
    {
        return panel->thickness->field()->findChild<QAbstractButton *>(QString::fromLatin1(name));
    }
    void focusBox()
    {
        QTest::mouseClick(box(), Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_TRUE(box()->hasFocus());
    }
    void leaveBox()
    {
        panel->elsewhere->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        ASSERT_FALSE(box()->hasFocus());
    }
    void chooseLineType(int index)
    {
        CustomDropdownButton *dropdown = panel->lineType->dropdown();
        QTest::mouseClick(dropdown->button(), Qt::LeftButton);
        FlyoutLayer *layer = dropdown->button()->controller()->layer();
        ASSERT_NE(layer, nullptr);
        auto *menu = qobject_cast<FluentMenuFlyout *>(layer->root()->content());
        ASSERT_NE(menu, nullptr);
        auto item = std::dynamic_pointer_cast<FluentMenuFlyoutItem>(menu->items().at(size_t(index)));
        QTest::mouseClick(item->row(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([dropdown] { return !dropdown->button()->isOpen(); }, 1000));
        QTest::qWait(20);
    }
    // Undo replaces the elements: the one under `key` now.
    std::shared_ptr<CvShapeNode> shapeOf(const char *key) const
    {
        for (const CanvasNodePtr &node : editor->nodes())
            if (node->key() == QLatin1String(key))
                return std::dynamic_pointer_cast<CvShapeNode>(node);
        return nullptr;
    }
    int undoSteps() { return undoAllSteps(*editor); }
};

} // namespace

TEST_F(PanelBaseTest, TheColumnShowsThePanelOfTheSelectedKindElseTheLabelSettings)
{
    const struct
    {
        std::initializer_list<const char *> keys;
        const char *panel;
    } cases[] = {
        {{}, "LabelSettingsView"},
        {{"picture1"}, "ImageView"},
        {{"picture1", "picture2"}, "LabelSettingsView"},
        {{"text", "solid"}, "LabelSettingsView"},
        {{"solid", "dotted"}, "LineView"},
        {{"oval"}, "ShapeView"},
        {{"text"}, "TextView"},
    };
    for (const auto &c : cases) {
        selectOnly(c.keys);
        EXPECT_EQ(shownPanel(), QString::fromLatin1(c.panel)) << c.panel;
    }
    // One panel per adapter, kept: the image panel shown again is the same widget.
    selectOnly({"picture1"});
    const QWidget *first = view->findChild<RightEditView *>()->currentPanel();
    selectOnly({"oval"});
    selectOnly({"picture2"});
    EXPECT_EQ(view->findChild<RightEditView *>()->currentPanel(), first);
}

TEST_F(PanelBaseTest, SeveralSelectedShowTheFrontOneAndTheFieldsAreNeverRemade)
{
    selectOnly({"rect", "oval"});
    EXPECT_EQ(panel->infoNode(), rectangle) << "drawn last, whichever was selected first";
    EXPECT_EQ(panel->thickness->lineEdit()->text(), QStringLiteral("1.3"));
    const QLineEdit *made = box();
    selectOnly({"oval"});
    EXPECT_EQ(panel->thickness->lineEdit()->text(), QStringLiteral("2.0"));
    EXPECT_EQ(box(), made);
    EXPECT_EQ(panel->findChildren<EditNumberBoxBase *>().size(), 1);
}

TEST_F(PanelBaseTest, UndoEntriesOfTheNumberBoxAndTheLineType)
{
    // Each case starts from the rectangle alone with a fresh history.
    const struct
    {
        const char *what;
        std::function<void(PanelBaseTest &)> act;
        int entries;
        double thickness;
        QString shown;
    } cases[] = {
        {"arrow three times, then leave",
         [](PanelBaseTest &t) {
             for (int i = 0; i < 3; ++i)
                 QTest::mouseClick(t.arrow("arrowUp"), Qt::LeftButton);
             t.leaveBox();
         },
         1, 1.6, QStringLiteral("1.6")},
        {"focus and leave without typing",
         [](PanelBaseTest &t) {
             t.focusBox();
             t.leaveBox();
         },
         0, 1.25, QStringLiteral("1.3")},
        {"empty the box and leave",
         [](PanelBaseTest &t) {
             t.focusBox();
             t.box()->selectAll();
             QTest::keyClick(t.box(), Qt::Key_Backspace);
             t.leaveBox();
         },
         0, 1.25, QStringLiteral("1.3")},
        {"type 7 with a maximum of 5, Enter, leave",
         [](PanelBaseTest &t) {
             t.focusBox();
             t.box()->selectAll();
             QTest::keyClicks(t.box(), QStringLiteral("7"));
             QTest::keyClick(t.box(), Qt::Key_Return);
             EXPECT_EQ(t.shapeOf("rect")->thickness(), 5.0) << "Enter applies at once";
             t.leaveBox();
         },
         1, 5.0, QStringLiteral("5.0")},
        {"type 0 under a minimum of 0.1, leave",
         [](PanelBaseTest &t) {
             t.focusBox();
             t.box()->selectAll();
             QTest::keyClicks(t.box(), QStringLiteral("0"));
             t.leaveBox();
         },
         1, 0.1, QStringLiteral("0.1")},
        {"the same line type twice",
         [](PanelBaseTest &t) {
             t.chooseLineType(0);
             t.chooseLineType(0);
         },
         2, 1.25, QStringLiteral("1.3")},
    };
    for (const auto &c : cases) {
        shapeOf("rect")->setThickness(1.25);
        selectOnly({"rect"});
        editor->initNodesStack();
        c.act(*this);
        QCoreApplication::processEvents();
        EXPECT_EQ(shapeOf("rect")->thickness(), c.thickness) << c.what;
        EXPECT_EQ(box()->text(), c.shown) << c.what;
        EXPECT_EQ(undoSteps(), c.entries) << c.what;
        leaveBox();
    }
}

TEST_F(PanelBaseTest, TypingWithoutCommittingChangesNothing)
{
    selectOnly({"rect"});
    focusBox();
    box()->selectAll();
    QTest::keyClicks(box(), QStringLiteral("3"));
    QCoreApplication::processEvents();
    EXPECT_EQ(rectangle->thickness(), 1.25);
    EXPECT_FALSE(editor->canUndo());
}

TEST_F(PanelBaseTest, EmptiedWithTwoSelectedWritesTheShownValueIntoBothWithoutAnEntry)
{
    selectOnly({"oval", "rect"});
    focusBox();
    box()->selectAll();
    QTest::keyClick(box(), Qt::Key_Backspace);
    leaveBox();
    EXPECT_EQ(oval->thickness(), 1.25) << "the front element's value, unrounded";
    EXPECT_EQ(rectangle->thickness(), 1.25);
    EXPECT_EQ(box()->text(), QStringLiteral("1.3"));
    EXPECT_FALSE(editor->canUndo());
}

TEST_F(PanelBaseTest, ALineTypeChoiceWritesEverySelectedElement)
{
    selectOnly({"oval", "rect"});
    chooseLineType(3);
    EXPECT_EQ(oval->lineType(), LvLineType::DottedLineOnePoint);
    EXPECT_EQ(rectangle->lineType(), LvLineType::DottedLineOnePoint);
    EXPECT_EQ(panel->lineType->index(), 3);
    EXPECT_EQ(undoSteps(), 1);
}

TEST_F(PanelBaseTest, ARebuildLeavesTheUncommittedTextOfAFocusedField)
{
    selectOnly({"rect"});
    focusBox();
    box()->selectAll();
    QTest::keyClicks(box(), QStringLiteral("4"));
    const int before = panel->refreshes;
    editor->notifyListeners();
    EXPECT_GT(panel->refreshes, before);
    EXPECT_EQ(box()->text(), QStringLiteral("4"));

    // Leaving the box for the text field applies and commits its 4.
    QTest::mouseClick(panel->name->editor(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(rectangle->thickness(), 4.0);
    QTest::keyClicks(panel->name->editor(), QStringLiteral("Lid"));
    editor->notifyListeners();
    EXPECT_EQ(panel->name->text(), QStringLiteral("Lid"));
    EXPECT_EQ(rectangle->label(), std::nullopt) << "not committed yet";
    panel->elsewhere->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(rectangle->label(), QStringLiteral("Lid"));
    EXPECT_EQ(undoSteps(), 2);
}
