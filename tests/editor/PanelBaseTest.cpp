// The property column and the panels' edit fields in a real editor view: which panel the column
// shows for a selection, the undo entries the three write modes take through real number boxes and
// line type menus, and rebuilds that leave a field's uncommitted text alone.
#include "PanelViewFixture.h"

#include "adapters/CvShapeAdapter.h"
#include "custom/CustomDropdownButton.h"
#include "panels/EditBaseView.h"
#include "panels/EditLineType.h"
#include "panels/EditTextFiled.h"
#include "panels/RightEditView.h"
#include "views/nodes/CvTextNode.h"

#include <QTest>

namespace {

// A shape panel made of the base's fields alone: the thickness (0.1 to 5) in a number box, the
// line type, and a commit-only text field over the element's label.
class FieldsPanel : public EditBaseView<CvShapeAdapter, CvShapeNode>
{
public:
    using EditBaseView::EditBaseView;

    // Null until buildChildren has run. The fields are made once and later only given new values,
    // so a pointer a test takes from them stays good across selections.
    EditNumberBox<double> *thickness = nullptr;
    EditLineType *lineType = nullptr;
    EditTextFiled *name = nullptr;
    // Counts each call of refreshChildren, including those that find no node, so a test can prove
    // that a rebuild really ran.
    int refreshes = 0;

protected:
    void buildChildren(QVBoxLayout &rows) override
    {
        // The reader and the writer work on one node each; the limits are applied to what is
        // typed, so 7 is stored as 5.0 and 0 as 0.1.
        thickness = numberBox<double>(
            QStringLiteral("Thickness"), [](const CvShapeNode &node) { return node.thickness(); },
            [](CvShapeNode &node, double value) { node.setThickness(value); }, {.min = 0.1, .max = 5.0});
        rows.addWidget(thickness);
        // The menu index is a position in lineTypes(), and refreshChildren maps back with indexOf.
        // Index 3, for example, writes DottedLineOnePoint.
        lineType = new EditLineType(0, [this](int index) {
            applyChoice([index](CvShapeNode &node) { node.setLineType(EditLineType::lineTypes().at(index)); });
        });
        rows.addWidget(lineType);
        // The inner lambda holds the text by reference, so it is valid only while onCommit runs;
        // applyChoice has to call it before returning.
        name = new EditTextFiled({}, {.onCommit = [this](const QString &text) {
                                     applyChoice([&text](CvShapeNode &node) { node.setLabel(text); });
                                 }});
        rows.addWidget(name);
    }

    void refreshChildren() override
    {
        ++refreshes;
        const std::shared_ptr<CvShapeNode> node = infoNode();
        // With no node to show, the fields keep the values they had.
        if (!node)
            return;
        // There is no focus check here: these setters also run while the user is typing, and the
        // rebuild test expects the fields themselves to keep uncommitted text.
        thickness->setValue(node->thickness());
        lineType->setIndex(EditLineType::indexOf(node->lineType()));
        name->setText(node->label().value_or(QString()));
    }
};

// The shared pointers are the elements first put on the label. Undo replaces elements, so once
// undoSteps has run a test must fetch the current one through shapeOf instead of using these
// members.
struct PanelBaseTest : PanelViewFixture
{
    // The rectangle's 1.25 shows one decimal as 1.3 (rounded half away from zero).
    std::shared_ptr<CvShapeNode> oval = panelShape("oval", 0, 2, LvShapeNodeType::Oval);
    std::shared_ptr<CvShapeNode> rectangle = panelShape("rect", 40, 1.25, LvShapeNodeType::Rectangle);
    std::shared_ptr<CvTextNode> text = std::make_shared<CvTextNode>(
        LvTextNode::Options{.node = panelNodePlace("text", 240), .text = QStringLiteral("Hello")});
    FieldsPanel *panel = nullptr;

    void SetUp() override
    {
        // The list order is the drawing order: "rect" follows "oval", which makes it the front one
        // when both are selected.
        showView({oval, rectangle, panelLine("solid", 80, 1, LvLineType::SolidLine),
                  panelLine("dotted", 120, 3, LvLineType::DottedLinePoint), panelImage("picture1", 160),
                  panelImage("picture2", 200), text});
        // This panel exists beside the one in the property column and needs the view that showView
        // makes. A child added to a window already shown stays hidden until its own show().
        panel = new FieldsPanel(view->inheritedWidget());
        panel->setGeometry(0, 120, 290, 500);
        panel->show();
        panel->raise();
    }

    QString shownPanelName() const { return shownPanel() ? shownPanel()->objectName() : QString(); }
    QLineEdit *box() const { return panel->thickness->lineEdit(); }
    void focusBox() { focus(panel->thickness); }
    void leaveBox() { leave(); }
    void chooseLineType(int index) { choose(panel->lineType->dropdown(), index); }
    std::shared_ptr<CvShapeNode> shapeOf(const char *key) const { return nodeOf<CvShapeNode>(key); }
};

} // namespace

TEST_F(PanelBaseTest, TheColumnShowsThePanelOfTheSelectedKindElseTheLabelSettings)
{
    // Two lines share LineView, but two images, or a text with a line, fall back to the label
    // settings just as an empty selection does.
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
        EXPECT_EQ(shownPanelName(), QString::fromLatin1(c.panel)) << c.panel;
    }
    // One panel per adapter, kept: the image panel shown again is the same widget.
    selectOnly({"picture1"});
    // Selecting the oval in between makes the column switch panels, so an equal pointer afterwards
    // means the image panel was kept and not merely left in place.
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
    // The search goes through all descendants, so an old box left behind by a remake would raise
    // the count to 2.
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
             // The three steps must form one entry, taken on leaving. The stored result is 1.6, a
             // whole number of tenths, where 1.25 + 0.3 would be 1.55.
             for (int i = 0; i < 3; ++i)
                 t.step(t.panel->thickness, "arrowUp");
             t.leaveBox();
         },
         1, 1.6, QStringLiteral("1.6")},
        {"focus and leave without typing",
         [](PanelBaseTest &t) {
             // The box shows 1.3 while the node holds 1.25; a visit without typing must not write
             // the rounded text back.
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
             // Enter stores the limit 5.0, and leaving afterwards must not add a second entry.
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
             // The second choice changes nothing in the node yet still adds an entry: line type
             // choices are recorded without comparing values.
             t.chooseLineType(0);
             t.chooseLineType(0);
         },
         2, 1.25, QStringLiteral("1.3")},
    };
    for (const auto &c : cases) {
        // The previous case's undoSteps has replaced the elements, hence shapeOf. The thickness is
        // reset before selecting, so the panel shows it, and before initNodesStack, so the reset
        // is no undo step of the case.
        shapeOf("rect")->setThickness(1.25);
        selectOnly({"rect"});
        editor->initNodesStack();
        c.act(*this);
        QCoreApplication::processEvents();
        // The value and the text are read before undoSteps, which undoes everything the case did.
        EXPECT_EQ(shapeOf("rect")->thickness(), c.thickness) << c.what;
        EXPECT_EQ(box()->text(), c.shown) << c.what;
        EXPECT_EQ(undoSteps(), c.entries) << c.what;
        // The line type case never goes through the box; this puts the focus back on the sink
        // before the next case clicks a field.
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
    // The box shows the front rectangle's 1.25, so the oval goes from 2 to 1.25 when the emptied
    // box is left, although no entry is taken.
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
    // One choice is one entry, however many elements it writes.
    EXPECT_EQ(undoSteps(), 1);
}

TEST_F(PanelBaseTest, ARebuildLeavesTheUncommittedTextOfAFocusedField)
{
    selectOnly({"rect"});
    focusBox();
    box()->selectAll();
    QTest::keyClicks(box(), QStringLiteral("4"));
    // Compared below to make sure the rebuild took place; without it the text check would also
    // pass if nothing had been refreshed.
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
    leave();
    EXPECT_EQ(rectangle->label(), QStringLiteral("Lid"));
    // One entry for the thickness 4 and one for the label. This comes last because undoing
    // replaces the element behind `rectangle`.
    EXPECT_EQ(undoSteps(), 2);
}

TEST_F(PanelBaseTest, ATextFieldCommitsOnEnterAndOnLeavingChanged)
{
    selectOnly({"rect"});
    // This local hides the fixture's controller of the same name, which is why the test writes
    // this->editor for the undo state.
    QWidget *editor = panel->name->editor();
    QTest::mouseClick(editor, Qt::LeftButton);
    leave();
    EXPECT_FALSE(this->editor->canUndo()) << "left unchanged: no commit";

    QTest::mouseClick(editor, Qt::LeftButton);
    QTest::keyClicks(editor, QStringLiteral("Jar"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(rectangle->label(), QStringLiteral("Jar"));
    leave();
    EXPECT_EQ(undoSteps(), 2) << "Enter after a change, then leaving it, commits twice";

    // undoSteps has just undone both commits and replaced the elements, so the rectangle is
    // selected anew and read through shapeOf below. The empty history lets canUndo reveal a new
    // commit.
    selectOnly({"rect"});
    panel->name->setFieldEnabled(false);
    QTest::mouseClick(editor, Qt::LeftButton);
    QTest::keyClicks(editor, QStringLiteral("x"));
    leave();
    EXPECT_EQ(panel->name->text(), shapeOf("rect")->label().value_or(QString())) << "a disabled field takes no text";
    EXPECT_FALSE(this->editor->canUndo());
}

TEST(EditTextFiledTest, AFieldOfManyLinesTakesEnterAsALineBreak)
{
    QStringList commits;
    QStringList edits;
    QWidget window;
    // The field is tested alone in a plain window, with its callbacks writing to lists, so every
    // call and its order can be checked.
    auto *field = new EditTextFiled(QStringLiteral("one"),
                                    {.onChanged = [&](const QString &text) { edits << text; },
                                     .onCommit = [&](const QString &text) { commits << text; },
                                     .singleLine = false},
                                    &window);
    auto *sink = new QLineEdit(&window);
    sink->move(0, 120);
    window.show();
    QApplication::setActiveWindow(&window);
    // Widgets get the keyboard focus only in an active window, and the commit tested here depends
    // on the focus leaving.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(field->height(), 102);
    field->editor()->setFocus();
    // Ctrl+End puts the cursor behind "one", so the line break and "two" are appended.
    QTest::keyClick(field->editor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(field->editor(), Qt::Key_Return);
    QTest::keyClicks(field->editor(), QStringLiteral("two"));
    EXPECT_TRUE(commits.isEmpty());
    EXPECT_EQ(edits.back(), QStringLiteral("one\ntwo"));
    sink->setFocus();
    QCoreApplication::processEvents();
    // Comparing the whole list also proves that leaving commits exactly once, with both lines.
    EXPECT_EQ(commits, QStringList{QStringLiteral("one\ntwo")});
}
