// The main tool bar inside a real editor view: its commands reach the controller and the host, also
// as shortcuts typed while the keyboard is in one of its boxes, its buttons follow the history, the
// selection and the clipboard, and its five boxes show the front-most selected node they set and
// set every selected node, with one undo step per edit.
#include "FakeCorvanaHost.h"

#include "bars/TopTabFileButton.h"
#include "bars/TopTabsView.h"
#include "components/LabelButton.h"
#include "components/ScrollTabBar.h"
#include "config/CorvanaConfig.h"
#include "state/CorvanaController.h"
#include "views/CorvanaView.h"
#include "views/nodes/CvShapeNode.h"
#include "views/nodes/CvTextNode.h"

#include "ImageBound.h"
#include "LabelLocalizationsDelegate.h"
#include "WaitFor.h"
#include "design/dialog/BWOverlayService.h"
#include "fluent/FluentFlyoutListTitle.h"
#include "fluent/FluentMenuFlyout.h"
#include "fluent/FluentMenuFlyoutSubItem.h"
#include "fluent/FluentNumberBox.h"
#include "fluent/FluentOneLineText.h"
#include "fluent/FlyoutLayer.h"
#include "fluent/FlyoutView.h"
#include "label/LabelNumberBox.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <cmath>

namespace {

// The key doubles as the node's text, so a test can find a node and recognise its content by one
// word. No size is passed, so tests that need the text's size measure it first instead of writing
// down a number.
std::shared_ptr<CvTextNode> textNode(const QString &key, QPointF offset)
{
    return std::make_shared<CvTextNode>(
        LvTextNode::Options{.node = {.canvas = {.key = key, .offset = offset}}, .text = key});
}

// Offset and size are in canvas units, not millimetres. The fixture's label has 3 units to the
// millimetre, so a size of 60 by 30 units reads as 20 by 10 mm in the boxes.
std::shared_ptr<CvShapeNode> rectangle(const QString &key, QPointF offset, QSizeF size, bool lock = false)
{
    return std::make_shared<CvShapeNode>(
        ShapeNode::Options{.node = {.canvas = {.key = key, .size = size, .lock = lock, .offset = offset}}});
}

// Member order matters here. The config is built from the host, the editor from the clipboard, and
// the view from the editor and the config, so each must be declared after what it uses.
// Destruction runs backwards, which takes the view down while the editor, config and host it was
// given still exist.
struct TopTabsViewTest : ::testing::Test
{
    FakeCorvanaHost host;
    CorvanaConfig config{host, host};
    // The test keeps its own pointer to the list the controller copies into, so it can read what a
    // copy or cut left there. The controllers that reopen an exported label are given the same
    // list.
    NodeClipboard clipboard = std::make_shared<QList<CanvasNodePtr>>();
    std::unique_ptr<CorvanaController> editor = std::make_unique<CorvanaController>(
        CorvanaSettings{.copyNodes = clipboard, .size = QSizeF(60, 40)});
    std::shared_ptr<CvTextNode> text = textNode(QStringLiteral("text"), QPointF(15, 15));
    // 20 by 10 mm at 10, 20 mm; the second one locked.
    std::shared_ptr<CvShapeNode> box = rectangle(QStringLiteral("box"), QPointF(30, 60), QSizeF(60, 30));
    std::shared_ptr<CvShapeNode> pinned = rectangle(QStringLiteral("pinned"), QPointF(90, 30), QSizeF(30, 30), true);
    std::unique_ptr<CorvanaView> view;

    void SetUp() override
    {
        // The nodes go in before the view is built, and their order is the stacking order:
        // "pinned" comes last and so is the front-most of the three. The history must still be
        // empty after this, because the tests count undo steps from zero.
        editor->addAll({text, box, pinned}, false);
        editor->initNodesStack();
        view = std::make_unique<CorvanaView>(*editor, config);
        view->resize(1200, 700);
        view->show();
        // Qt gives the keyboard focus to a widget only in the active window. Without activation,
        // and the wait for it, the focus checks in the helpers below would time out.
        QApplication::setActiveWindow(view.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    }

    TopTabsView *bar() const { return view->findChild<TopTabsView *>(QStringLiteral("TopTabsView")); }
    // Buttons are found by object name, which is their caption key. An unknown key gives null, and
    // the callers use the result unchecked, so a renamed key crashes the test instead of failing
    // an expectation.
    LabelButton *button(const char *captionKey) const
    {
        return bar()->findChild<LabelButton *>(QString::fromLatin1(captionKey));
    }
    // The name belongs to the outer labelled field, while the value, state and line edit are on
    // the number box inside it. The result is null when no field has that name.
    FluentNumberBox *numberBox(const char *name) const
    {
        auto *field = bar()->findChild<LabelNumberBox *>(QString::fromLatin1(name));
        return field ? field->numberBox() : nullptr;
    }
    QString shown(const char *name) const { return numberBox(name)->lineEdit()->text(); }
    // The click goes to the button's inner surface, the widget that takes the mouse. Pending
    // events are then run so that queued updates of the bar have happened before the caller looks
    // at it.
    void press(const char *captionKey) const
    {
        QTest::mouseClick(button(captionKey)->surface(), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // Types into the box, then gives the focus back to the canvas.
    void type(const char *name, const QString &typed) const
    {
        // The text goes in as real key presses, so the box's own input handling is tested too. No
        // Return is pressed: the value has to be taken over when the box loses the focus. A failed
        // ASSERT in here ends this helper but not the test that called it.
        QLineEdit *line = numberBox(name)->lineEdit();
        line->setFocus();
        ASSERT_TRUE(waitFor([line] { return line->hasFocus(); })) << "the box takes the focus";
        line->selectAll();
        // Typing an empty string would send no key and leave the old value standing. With
        // everything selected, one Backspace empties the box.
        if (typed.isEmpty())
            QTest::keyClick(line, Qt::Key_Backspace);
        else
            QTest::keyClicks(line, typed);
        leave();
    }
    void leave() const
    {
        // The focus is handed to the canvas, not just cleared, so the keyboard stays inside the
        // editor as it does for a user who clicks back on the label.
        view->labelCanvas()->canvas()->setFocus();
        ASSERT_TRUE(waitFor([this] { return !numberBox("xBox")->lineEdit()->hasFocus(); }))
            << "the box gives the focus back to the canvas";
        QCoreApplication::processEvents();
    }
    void select(const QStringList &keys) const
    {
        // Selecting adds to what is already selected, so the old selection is cleared first and
        // the keys of the list end up selected together.
        editor->deselectAll();
        for (const QString &key : keys)
            editor->select(key);
        QCoreApplication::processEvents();
    }
    // Undoes every step there is; how many there were.
    int undoSteps() const
    {
        // Some edits are recorded a moment after they happen, so pending events are run first, or
        // the last step could be missed in the count.
        QCoreApplication::processEvents();
        int steps = 0;
        // Counting takes the whole history back, which returns the nodes to how the setup left
        // them. Check positions and sizes before calling this, and call it last.
        while (editor->undo())
            ++steps;
        return steps;
    }
    // Offsets are kept in canvas units, so dividing by the template scale gives millimetres: 30
    // units / 3 = 10 mm.
    QPointF mmAt(const CanvasNodePtr &node) const { return node->offset() / editor->templateScale(); }
    // This uses the real size, the one the node actually takes up, which for a text comes from its
    // content and not from a size given by the test.
    QSizeF mmSize(const CanvasNodePtr &node) const { return node->realSize() / editor->templateScale(); }
};

} // namespace

TEST_F(TopTabsViewTest, NothingSelectedDisablesTheSelectionCommandsAndTheBoxesShowZero)
{
    ASSERT_NE(bar(), nullptr);
    EXPECT_EQ(bar()->height(), TopTabsView::preferredHeight);
    for (const char *key : {"tbar_new", "tbar_open", "tbar_save", "tbar_print", "tbar_label_set", "tbar_label_rotate"})
        EXPECT_FALSE(button(key)->options().disabled) << key;
    for (const char *key : {"tbar_undo", "tbar_redo", "tbar_cut", "tbar_copy", "tbar_paste", "tbar_delete"})
        EXPECT_TRUE(button(key)->options().disabled) << key;
    EXPECT_TRUE(button("tbar_cut")->shownIcon().endsWith(QStringLiteral("ic_edit_cutting_disable.png")));
    for (const char *name : {"xBox", "yBox", "widthBox", "heightBox", "rotationBox"}) {
        EXPECT_FALSE(numberBox(name)->isEnabled()) << name;
        // The number behind the box is checked here, not its text: with nothing selected the state
        // must have gone to zero.
        EXPECT_EQ(numberBox(name)->state().previousValidValue(), 0.0) << name;
    }

    // A press on a disabled button does nothing.
    press("tbar_delete");
    // All three nodes of the setup are still there, so the click did not get past the disabled
    // state.
    EXPECT_EQ(editor->nodes().size(), 3);

    select({QStringLiteral("box")});
    for (const char *key : {"tbar_cut", "tbar_copy", "tbar_delete"})
        EXPECT_FALSE(button(key)->options().disabled) << key;
    EXPECT_TRUE(button("tbar_paste")->options().disabled) << "nothing was copied yet";
    // The box lies at 30, 60 units and measures 60 by 30, which at 3 units to the millimetre gives
    // 10, 20, 20 and 10, each shown with one decimal.
    EXPECT_EQ(shown("xBox"), QStringLiteral("10.0"));
    EXPECT_EQ(shown("yBox"), QStringLiteral("20.0"));
    EXPECT_EQ(shown("widthBox"), QStringLiteral("20.0"));
    EXPECT_EQ(shown("heightBox"), QStringLiteral("10.0"));
}

TEST_F(TopTabsViewTest, TheClipboardCommandsAndTheHistoryFollowEachOther)
{
    // The node count tells the story: 3 at first, 4 after the paste, 3 after the delete, 4 after
    // the undo and 3 again after the redo.
    select({QStringLiteral("box")});
    press("tbar_copy");
    EXPECT_FALSE(button("tbar_paste")->options().disabled) << "the shared clipboard holds the box";
    press("tbar_paste");
    EXPECT_EQ(editor->nodes().size(), 4);
    // The paste is recorded a moment later.
    ASSERT_TRUE(waitFor([this] { return !button("tbar_undo")->options().disabled; })) << "undo is offered";
    // The delete comes after the paste has its own history step, so that the single undo below
    // takes back the delete alone.
    press("tbar_delete");
    EXPECT_EQ(editor->nodes().size(), 3);
    press("tbar_undo");
    EXPECT_EQ(editor->nodes().size(), 4);
    EXPECT_FALSE(button("tbar_redo")->options().disabled);
    press("tbar_redo");
    EXPECT_EQ(editor->nodes().size(), 3);

    select({QStringLiteral("text")});
    press("tbar_cut");
    EXPECT_EQ(editor->getNode(QStringLiteral("text")), nullptr);
    // The earlier copy had already put the box into this list. A size of 1 shows that the cut
    // replaced it and did not add to it.
    EXPECT_EQ(clipboard->size(), 1);
}

TEST_F(TopTabsViewTest, TheDocumentCommandsGoToTheHost)
{
    // The order of the keys is the order of the calls expected below, so the two lists have to be
    // changed together.
    for (const char *key : {"tbar_new", "tbar_open", "tbar_save", "tbar_print", "tbar_label_set"})
        press(key);
    // The label settings panel beside the bar reads the host's specifications: the commands only.
    QStringList operations;
    for (const HostCall &call : host.calls()) {
        if (call.operation.startsWith(u"onPressed"))
            operations << call.operation;
    }
    EXPECT_EQ(operations, (QStringList{QStringLiteral("onPressedNewLabel"), QStringLiteral("onPressedOpenLabel"),
                                       QStringLiteral("onPressedSave"), QStringLiteral("onPressedPrint"),
                                       QStringLiteral("onPressedLabelSetting")}));
    // These commands are handed on to the host and must not leave a step behind in the label's own
    // history.
    EXPECT_FALSE(editor->canUndo());
}

TEST_F(TopTabsViewTest, LabelRotationTwiceReturnsTheLabelAndLeavesTheHistoryAlone)
{
    select({QStringLiteral("box")});
    // One real edit goes into the history first. The undo count at the end can then tell "the
    // rotation added nothing" (1) from "nothing is recorded at all" (0).
    type("xBox", QStringLiteral("12"));
    const QSizeF upright = editor->labelSize();
    press("tbar_label_rotate");
    EXPECT_EQ(editor->quarterTurns(), 1);
    // A quarter turn swaps the label's width and height. The second press brings the turn count
    // back to 0, not on to 2.
    EXPECT_EQ(editor->labelSize(), upright.transposed());
    press("tbar_label_rotate");
    EXPECT_EQ(editor->quarterTurns(), 0);
    EXPECT_EQ(editor->labelSize(), upright);
    int reports = 0;
    // The comparison adds 1 for a matching call and 0 for any other.
    for (const HostCall &call : host.calls())
        reports += call.operation == u"templateSettingsChange";
    EXPECT_EQ(reports, 2) << "each turn is reported to the host";
    EXPECT_EQ(undoSteps(), 1) << "only the move of the box is in the history";
}

TEST_F(TopTabsViewTest, XSetsEveryNodeIncludingALockedOneInOneUndoStep)
{
    select({QStringLiteral("box"), QStringLiteral("pinned")});
    EXPECT_EQ(shown("xBox"), QStringLiteral("30.0")) << "the front-most selected node is shown";
    // "box" starts at x 10 mm and "pinned" at 30, so 10 differs from the value on show and counts
    // as an edit. It happens to be where "box" already is; "pinned" is the node that has to
    // travel.
    type("xBox", QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(mmAt(box).x(), 10);
    EXPECT_DOUBLE_EQ(mmAt(pinned).x(), 10) << "the boxes place locked nodes too";
    EXPECT_DOUBLE_EQ(mmAt(box).y(), 20) << "each keeps its own y";
    EXPECT_DOUBLE_EQ(mmAt(pinned).y(), 10);
    EXPECT_TRUE(pinned->lock());
    // Two nodes were set, but one typed value is one step, so a single undo takes both back.
    EXPECT_EQ(undoSteps(), 1);
}

TEST_F(TopTabsViewTest, AnEmptiedPositionBoxShowsTheFrontNodesValueAgainAndMovesTheOthersToItWithoutAStep)
{
    select({QStringLiteral("box"), QStringLiteral("pinned")});
    // "pinned" is in front at y 10 mm and "box" lies at 20. The emptied box falls back to 10, and
    // that value is then applied to the whole selection.
    type("yBox", QString());
    EXPECT_EQ(shown("yBox"), QStringLiteral("10.0"));
    EXPECT_DOUBLE_EQ(mmAt(box).y(), 10) << "the refilled value reaches every selected node";
    EXPECT_DOUBLE_EQ(mmAt(pinned).y(), 10);
    // "box" has moved from 20 to 10 mm, yet the history holds no step for it. The front node kept
    // its value, and that is what this test pins down.
    EXPECT_EQ(undoSteps(), 0);
}

TEST_F(TopTabsViewTest, TextOnlyDisablesHeightAndAHeightChangesOnlyTheRectangleOfAMixedSelection)
{
    select({QStringLiteral("text")});
    EXPECT_FALSE(numberBox("heightBox")->isEnabled());
    EXPECT_TRUE(numberBox("widthBox")->isEnabled());
    // Measured before the mixed edit, because the text's size comes from its content and cannot be
    // written down as a fixed number.
    const QSizeF textSize = mmSize(text);

    select({QStringLiteral("text"), QStringLiteral("box")});
    // One selected node that can take a height is enough to enable the box, even with a text
    // selected beside it.
    ASSERT_TRUE(numberBox("heightBox")->isEnabled());
    type("heightBox", QStringLiteral("15"));
    EXPECT_DOUBLE_EQ(mmSize(box).height(), 15);
    EXPECT_EQ(mmSize(text), textSize) << "the text's height follows its text";
    EXPECT_EQ(undoSteps(), 1);
}

// A box shows what it sets: with a text in front of a rectangle, the position, width and angle
// boxes show the text (they set both), the height box the rectangle (a text's height follows its
// text), before and after a height is typed.
TEST_F(TopTabsViewTest, WithATextInFrontEachBoxShowsTheFrontMostNodeItSets)
{
    const auto front = textNode(QStringLiteral("front"), QPointF(60, 90));
    // Added after the nodes of the setup, so it lies in front of the rectangle.
    editor->add(front);
    select({QStringLiteral("front")});
    // What the boxes show with the text selected alone is the reference for the mixed selection.
    // The text's width is not set by the test, so strings are compared with strings.
    QStringList textShown;
    for (const char *name : {"xBox", "yBox", "widthBox"})
        textShown << shown(name);

    select({QStringLiteral("box"), QStringLiteral("front")});
    EXPECT_EQ(shown("heightBox"), QStringLiteral("10.0")) << "the rectangle's height, not the text's";
    type("heightBox", QStringLiteral("8"));
    EXPECT_DOUBLE_EQ(mmSize(box).height(), 8);
    EXPECT_EQ(shown("heightBox"), QStringLiteral("8.0"));
    // Setting the rectangle's height must not switch the other boxes over from the text to the
    // rectangle.
    EXPECT_EQ((QStringList{shown("xBox"), shown("yBox"), shown("widthBox")}), textShown);
}

// The document's shortcuts wherever the keyboard is in the editor: in a box of the bar right after
// a value was typed and entered there, and on the canvas. Sent as the keyboard sends them, to the
// widget that has the focus. A key typed in the box takes the keyboard from it, as a press on a tool
// bar button does, and leaves it in the editor.
TEST_F(TopTabsViewTest, TheDocumentShortcutsWorkWithTheKeyboardInABoxAndOnTheCanvas)
{
    // A row expects either a host command or a zoom. A null operation means that no command may
    // reach the host, and a zoom of 1 means that the scale must stay as it is.
    const struct
    {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *operation;
        double zoom;
    } shortcuts[] = {
        {"Ctrl+S", Qt::Key_S, Qt::ControlModifier, "onPressedSave", 1},
        {"Ctrl+P", Qt::Key_P, Qt::ControlModifier, "onPressedPrint", 1},
        {"Ctrl+N", Qt::Key_N, Qt::ControlModifier, "onPressedNewLabel", 1},
        {"Ctrl+O", Qt::Key_O, Qt::ControlModifier, "onPressedOpenLabel", 1},
        {"Ctrl and the main + with Shift", Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, nullptr, 1.1},
        {"Ctrl and a + key of its own", Qt::Key_Plus, Qt::ControlModifier, nullptr, 1.1},
        {"Ctrl+=", Qt::Key_Equal, Qt::ControlModifier, nullptr, 1.1},
        {"Ctrl and the keypad's +", Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, nullptr, 1.1},
        {"Ctrl+-", Qt::Key_Minus, Qt::ControlModifier, nullptr, 0.9},
        {"Ctrl and the main - with Shift", Qt::Key_Underscore, Qt::ControlModifier | Qt::ShiftModifier, nullptr, 0.9},
    };
    select({QStringLiteral("box")});
    QLineEdit *xLine = numberBox("xBox")->lineEdit();
    for (const bool inBox : {true, false}) {
        QWidget *keyboard = inBox ? static_cast<QWidget *>(xLine) : view->labelCanvas()->canvas();
        if (inBox) {
            xLine->setFocus();
            ASSERT_TRUE(waitFor([xLine] { return xLine->hasFocus(); }));
            xLine->selectAll();
            QTest::keyClicks(xLine, QStringLiteral("12"));
            // Return takes the value over while the focus is still in the box, which is the state
            // the shortcuts are to be tried from. The assertion below makes sure the 12 has
            // arrived before they start.
            QTest::keyClick(xLine, Qt::Key_Return);
            QCoreApplication::processEvents();
            ASSERT_DOUBLE_EQ(mmAt(box).x(), 12);
        }
        for (const auto &shortcut : shortcuts) {
            SCOPED_TRACE(std::string(shortcut.name) + (inBox ? " in the x box" : " on the canvas"));
            // The focus is set anew for each row, because a shortcut typed in the box takes the
            // keyboard away from it.
            keyboard->setFocus();
            ASSERT_TRUE(waitFor([keyboard] { return keyboard->hasFocus(); }));
            // The host's list keeps growing through the test, so its length before the key marks
            // where this row's calls begin.
            const qsizetype calls = host.calls().size();
            // The zoom is checked as a factor of the scale just before the key, since the rows
            // build on each other: four steps in and two out make 1.1^4 * 0.9^2, about 1.186, in
            // each round.
            const double scale = editor->getScale();
            QTest::keyClick(keyboard, shortcut.key, shortcut.modifiers);
            QCoreApplication::processEvents();
            QStringList operations;
            for (qsizetype i = calls; i < host.calls().size(); ++i) {
                if (host.calls().at(i).operation.startsWith(u"onPressed"))
                    operations << host.calls().at(i).operation;
            }
            EXPECT_EQ(operations, shortcut.operation ? QStringList{QString::fromLatin1(shortcut.operation)} : QStringList{});
            EXPECT_NEAR(editor->getScale() / scale, shortcut.zoom, 1e-9);
            // A widget is not its own ancestor in Qt, hence the separate comparison with the view.
            // With no focused widget at all both halves are false and the check fails.
            QWidget *focused = QApplication::focusWidget();
            EXPECT_TRUE(focused == view.get() || view->isAncestorOf(focused)) << "the keyboard stays in the editor";
        }
    }
    EXPECT_DOUBLE_EQ(mmAt(box).x(), 12) << "no key of the document typed into the box";
}

TEST_F(TopTabsViewTest, TheWidthTheFrontNodeAlreadyHasChangesNoSelectedNode)
{
    select({QStringLiteral("box"), QStringLiteral("pinned")});
    // "pinned" is in front and 10 mm wide, "box" is 20 mm wide. Typing 10 repeats the front node's
    // value, so it is no edit and "box" keeps its 20. The position boxes differ: there the other
    // nodes do take the value.
    ASSERT_EQ(shown("widthBox"), QStringLiteral("10.0"));
    type("widthBox", QStringLiteral("10"));
    EXPECT_EQ(mmSize(box), QSizeF(20, 10)) << "not even a selected node of another width";
    EXPECT_EQ(mmSize(pinned), QSizeF(10, 10));
    EXPECT_EQ(undoSteps(), 0);
}

TEST_F(TopTabsViewTest, AWidthBelowTheMinimumIsTheMinimumAndTheBoxShowsWhatTheNodeTook)
{
    select({QStringLiteral("box")});
    // The minimum is asked from the node, so the test follows it if it changes. Only the text 3.33
    // below is fixed: about 10 units at 3 units to the millimetre.
    const double least = box->minBundleSize().width() / editor->templateScale();
    type("widthBox", QStringLiteral("1"));
    // One millimetre would be 3 units, under the minimum, so the node takes the minimum instead.
    // The tolerance covers a value rounded to two decimals.
    EXPECT_NEAR(mmSize(box).width(), least, 0.01);
    EXPECT_EQ(shown("widthBox"), QStringLiteral("3.33"));
    EXPECT_DOUBLE_EQ(mmSize(box).height(), 10);
    EXPECT_EQ(undoSteps(), 1);
}

TEST_F(TopTabsViewTest, InInchesTheBoxesShowInchesAndAValueLeftAsShownKeepsTheNodeExact)
{
    // Set before the selection, whose update of the bar then brings the new unit into the boxes.
    editor->setLengthUnit(LengthUnit::inch);
    select({QStringLiteral("box"), QStringLiteral("pinned")});
    // The front-most node, "pinned": 10 by 10 mm at 30, 10 mm.
    EXPECT_EQ(shown("xBox"), QStringLiteral("1.18"));
    // 10 mm / 25.4 = 0.3937, shown as 0.39, just as 30 mm / 25.4 = 1.1811 is shown as 1.18 above.
    EXPECT_EQ(shown("widthBox"), QStringLiteral("0.39"));
    for (const char *name : {"xBox", "yBox", "widthBox", "heightBox"}) {
        auto *unit = bar()->findChild<LabelNumberBox *>(QString::fromLatin1(name))->findChild<QLabel *>(QStringLiteral("unitText"));
        EXPECT_EQ(unit->text(), QStringLiteral("inch")) << name;
    }

    // Refilled after emptying, or typed as shown: the front node keeps its exact place and size,
    // and the other selected node takes them exactly.
    type("xBox", QString());
    // Read literally, 0.39 inch is 9.906 mm and the refilled 1.18 is 29.972 mm. The checks below
    // expect exactly 10 and 30, so a text equal to the one on show must stand for the node's exact
    // value and not be converted back.
    type("widthBox", QStringLiteral("0.39"));
    EXPECT_DOUBLE_EQ(mmAt(pinned).x(), 30);
    EXPECT_DOUBLE_EQ(mmAt(box).x(), 30);
    EXPECT_EQ(mmSize(pinned), QSizeF(10, 10));
    EXPECT_EQ(mmSize(box), QSizeF(20, 10)) << "the front node's own width changes no node";

    // A typed inch is 25.4 mm.
    type("yBox", QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(mmAt(pinned).y(), 25.4);
    type("heightBox", QStringLiteral("0.5"));
    // 0.5 inch * 25.4 = 12.7 mm. Unlike the 0.39 above, this differs from the value on show and is
    // converted.
    EXPECT_DOUBLE_EQ(mmSize(pinned).height(), 12.7);
    EXPECT_EQ(shown("heightBox"), QStringLiteral("0.5"));

    // Back in millimetres, at the next build.
    editor->setLengthUnit(LengthUnit::mm);
    // Changing the unit alone is not relied on to refresh the bar; notifying the listeners makes
    // it build again with the new unit.
    editor->notifyListeners();
    EXPECT_EQ(shown("yBox"), QStringLiteral("25.4"));
    EXPECT_EQ(bar()->findChild<LabelNumberBox *>(QStringLiteral("yBox"))->findChild<QLabel *>(QStringLiteral("unitText"))->text(),
              QStringLiteral("mm"));
}

TEST_F(TopTabsViewTest, RotationTurnsEverySelectedNodeWithinZeroTo360)
{
    select({QStringLiteral("box"), QStringLiteral("text")});
    type("rotationBox", QStringLiteral("45"));
    EXPECT_EQ(box->angle(), 45);
    EXPECT_EQ(text->angle(), 45);
    // 400 is beyond the range and stops at 360. It does not wrap round to 40, and 360 is kept as
    // 360 and not turned into 0.
    type("rotationBox", QStringLiteral("400"));
    EXPECT_EQ(shown("rotationBox"), QStringLiteral("360.0"));
    EXPECT_EQ(box->angle(), 360);
    // The two typed angles are two edits, each with its own step however many nodes it turned.
    EXPECT_EQ(undoSteps(), 2);
}

namespace {

// The file menu opened from the File button of a view whose window has its popup layer.
struct FileMenuTest : TopTabsViewTest
{
    void SetUp() override
    {
        // The base setup comes first, because the overlay service is installed on the view it
        // creates.
        TopTabsViewTest::SetUp();
        BWOverlayService::install(view.get(), {});
    }

    TopTabFileButton *file() const { return bar()->fileButton(); }
    FluentMenuFlyout *open()
    {
        // The click only asks for the menu, which may open later, once the host has answered.
        // Opening therefore always ends in a wait.
        QTest::mouseClick(file()->button()->surface(), Qt::LeftButton);
        return shownMenu();
    }
    // The file menu once it has opened; null when it does not.
    FluentMenuFlyout *shownMenu()
    {
        // This wait has to last longer than the button's own wait for the recent titles, or a menu
        // that opens without them would be reported as not opening.
        if (!waitFor([this] { return file()->anchor()->isOpen(); }))
            return nullptr;
        // The layer's content may be the menu itself or a widget around it, so both are tried.
        QWidget *content = file()->anchor()->controller()->layer()->root()->content();
        if (auto *menu = qobject_cast<FluentMenuFlyout *>(content))
            return menu;
        return content->findChild<FluentMenuFlyout *>();
    }
    // A separator is a bare line of its own height.
    static bool isSeparator(const QObject *child)
    {
        const auto *widget = qobject_cast<const QWidget *>(child);
        // A separator is recognised by its shape, not by its type: no children, exactly this
        // height and an expanding width. The height is summed from the separator's own constants,
        // so it follows them.
        constexpr int height = FluentMenuFlyoutSeparator::paddingAbove + FluentMenuFlyoutSeparator::thickness
                               + FluentMenuFlyoutSeparator::paddingBelow;
        return widget && widget->children().isEmpty() && widget->height() == height
               && widget->sizePolicy().horizontalPolicy() == QSizePolicy::Expanding;
    }
    // The texts of a menu's rows, separators as "-".
    static QStringList rows(const FluentMenuFlyout *menu)
    {
        QStringList texts;
        // The search runs through the widget tree in the order the children were added, not by
        // position on screen. The expected lists match as long as a menu creates its rows from top
        // to bottom.
        for (const QObject *child : menu->findChildren<QWidget *>()) {
            if (const auto *line = qobject_cast<const FluentOneLineText *>(child))
                texts << line->text();
            else if (isSeparator(child))
                texts << QStringLiteral("-");
        }
        return texts;
    }
    static FluentFlyoutListTitle *row(const FluentMenuFlyout *menu, const QString &text)
    {
        for (FluentFlyoutListTitle *candidate : menu->findChildren<FluentFlyoutListTitle *>()) {
            for (const FluentOneLineText *line : candidate->findChildren<FluentOneLineText *>()) {
                // The full text is compared, not the shortened one on display, so a title that is
                // cut off is still found by its whole wording.
                if (line->text() == text)
                    return candidate;
            }
        }
        return nullptr;
    }
    // Opens the sub-menu of the row `text` with a press.
    static FluentMenuFlyout *subMenu(const FluentMenuFlyout *menu, const QString &text)
    {
        for (MenuFlyoutSubItemView *sub : menu->findChildren<MenuFlyoutSubItemView *>()) {
            if (sub->row() != row(menu, text))
                continue;
            // The sub-menu does not exist until its row is pressed, so the click is followed by a
            // wait for it. Null comes back both when no sub-menu belongs to the text and when it
            // does not open.
            QTest::mouseClick(sub->row(), Qt::LeftButton);
            if (!QTest::qWaitFor([sub] { return sub->subMenu() != nullptr; }))
                return nullptr;
            return sub->subMenu();
        }
        return nullptr;
    }
    // Returns the calls with their arguments in the order they were made, so a test can check the
    // count as well as the index that was passed.
    QList<HostCall> callsOf(const QString &operation) const
    {
        QList<HostCall> found;
        for (const HostCall &call : host.calls()) {
            if (call.operation == operation)
                found << call;
        }
        return found;
    }
};

// Expected captions go through the same translation as the menu's own, so the tests do not depend
// on the language in use.
QString tr(const char *key)
{
    return vlTr(QString::fromLatin1(key));
}

} // namespace

TEST_F(FileMenuTest, WithoutRecentLabelsOrHelpTheMenuLeavesBothSubMenusOut)
{
    EXPECT_EQ(file()->width(), TopTabFileButton::anchorWidth);
    EXPECT_FALSE(file()->button()->shownIcon().isEmpty());
    const FluentMenuFlyout *menu = open();
    ASSERT_NE(menu, nullptr);
    // Eleven rows instead of the thirteen of the full menu: the recent labels and the help are
    // missing, while the three separators stay.
    const QStringList expected = {tr("menu_new"),      tr("menu_opne"),     tr("menu_save"),     tr("menu_save_as"),
                                  QStringLiteral("-"), tr("menu_print"),    QStringLiteral("-"), tr("menu_label_set"),
                                  tr("menu_options"),  QStringLiteral("-"), tr("menu_exit")};
    EXPECT_EQ(rows(menu), expected);
    EXPECT_EQ(menu->contentsRect().width(), TopTabFileButton::menuWidth) << "the surface, inside its shadow";
}

TEST_F(FileMenuTest, TheMenuOpensOnceTheRecentTitlesArriveAndPassesTheChosenIndices)
{
    const QString longTitle = QStringLiteral("A very long label title that cannot fit on one line of the menu");
    host.answer(QStringLiteral("builderRecentlyOpened"),
                QStringList{QStringLiteral("Shelf"), QStringLiteral("Parcel"), longTitle});
    // The answer is prepared but kept back, which holds the button in its waiting state until the
    // release below.
    host.hold(QStringLiteral("builderRecentlyOpened"));
    host.answer(QStringLiteral("builderHelpItems"), QStringList{QStringLiteral("Guide")});
    QTest::mouseClick(file()->button()->surface(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(file()->anchor()->isOpen()) << "nothing shows while the host looks the titles up";
    QTest::mouseClick(file()->button()->surface(), Qt::LeftButton);
    host.release(QStringLiteral("builderRecentlyOpened"));
    FluentMenuFlyout *menu = shownMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(callsOf(QStringLiteral("builderRecentlyOpened")).size(), 1) << "a press while waiting asks nothing more";
    const QStringList expected = {
        tr("menu_new"),      tr("menu_opne"),     tr("menu_save"),     tr("menu_save_as"),   tr("menu_recently_opened"),
        QStringLiteral("-"), tr("menu_print"),    QStringLiteral("-"), tr("menu_label_set"), tr("menu_options"),
        tr("menu_help"),     QStringLiteral("-"), tr("menu_exit")};
    EXPECT_EQ(rows(menu), expected);

    FluentMenuFlyout *recent = subMenu(menu, tr("menu_recently_opened"));
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(rows(recent), (QStringList{QStringLiteral("Shelf"), QStringLiteral("Parcel"), longTitle}));
    // U+2026 is the ellipsis. The row still holds the whole title as its text; what is checked
    // here is the shortened form it displays.
    const FluentOneLineText *cut = row(recent, longTitle)->findChild<FluentOneLineText *>();
    EXPECT_TRUE(cut->shownText().endsWith(QChar(0x2026))) << cut->shownText().toStdString();
    QTest::mouseClick(row(recent, longTitle), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return !file()->anchor()->isOpen(); })) << "the file menu closes";
    // Indices count from 0, so the long title, third in the list, is passed as 2.
    EXPECT_EQ(callsOf(QStringLiteral("onPressedRecentlyOpened")),
              (QList<HostCall>{{QStringLiteral("onPressedRecentlyOpened"), {2}}}));

    // Opened again: the host is asked again, and the save-as entries pass their indices.
    menu = open();
    ASSERT_NE(menu, nullptr);
    // The titles are not kept from one opening to the next, so a second opening makes a second
    // request.
    EXPECT_EQ(callsOf(QStringLiteral("builderRecentlyOpened")).size(), 2);
    FluentMenuFlyout *saveAs = subMenu(menu, tr("menu_save_as"));
    ASSERT_NE(saveAs, nullptr);
    EXPECT_EQ(rows(saveAs), (QStringList{tr("menu_save_as_local"), tr("menu_save_as_cloud"), tr("menu_save_as_jpg"),
                                         tr("menu_save_as_png"), tr("menu_save_as_pdf")}));
    QTest::mouseClick(row(saveAs, tr("menu_save_as_pdf")), Qt::LeftButton);
    // PDF is the fifth entry, so its index is 4.
    EXPECT_EQ(callsOf(QStringLiteral("onPressedSaveAsItem")),
              (QList<HostCall>{{QStringLiteral("onPressedSaveAsItem"), {4}}}));

    // The menu is fetched again after each opening; a pointer from an earlier opening must not be
    // used once that menu has closed.
    menu = open();
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(row(menu, tr("menu_exit")), Qt::LeftButton);
    EXPECT_EQ(callsOf(QStringLiteral("onPressedExit")).size(), 1);
}

TEST_F(FileMenuTest, AHostThatNeverAnswersTheRecentTitlesGetsTheMenuWithoutThemAfterTheWait)
{
    host.answer(QStringLiteral("builderRecentlyOpened"), QStringList{QStringLiteral("Shelf")});
    host.hold(QStringLiteral("builderRecentlyOpened"));
    const QStringList withoutRecent = {tr("menu_new"),      tr("menu_opne"),     tr("menu_save"),
                                       tr("menu_save_as"),  QStringLiteral("-"), tr("menu_print"),
                                       QStringLiteral("-"), tr("menu_label_set"), tr("menu_options"),
                                       QStringLiteral("-"), tr("menu_exit")};
    // The second round shows that a wait that ran out does not block the button: it asks the host
    // again, waits again and opens again.
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        QElapsedTimer waited;
        waited.start();
        const FluentMenuFlyout *menu = open();
        ASSERT_NE(menu, nullptr) << "the menu opens although the host has not answered";
        // A lower bound only. The measured time also includes the click and the opening, so an
        // upper limit would depend on the machine.
        EXPECT_GE(waited.elapsed(), TopTabFileButton::recentTitlesWait.count()) << "not before the wait is over";
        EXPECT_EQ(rows(menu), withoutRecent);
        // Escape goes to the popup layer and closes the menu, so the next round starts from a
        // closed one.
        QTest::keyClick(file()->anchor()->controller()->layer(), Qt::Key_Escape);
        ASSERT_TRUE(waitFor([this] { return !file()->anchor()->isOpen(); }));
    }
    EXPECT_EQ(callsOf(QStringLiteral("builderRecentlyOpened")).size(), 2);

    // The answers that come at last belong to openings that are over: they open nothing.
    host.release(QStringLiteral("builderRecentlyOpened"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(file()->anchor()->isOpen());
    // A host that answers again is heard again.
    const FluentMenuFlyout *menu = open();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(rows(menu).contains(tr("menu_recently_opened")));
}

TEST_F(TopTabsViewTest, StepsWithTheArrowsAreOneUndoStepWhenTheBoxIsLeft)
{
    select({QStringLiteral("box")});
    auto *field = bar()->findChild<LabelNumberBox *>(QStringLiteral("widthBox"));
    auto *up = field->findChild<QAbstractButton *>(QStringLiteral("arrowUp"));
    ASSERT_NE(up, nullptr);
    // The rectangle starts 20 mm wide, and three clicks of 1 mm each take it to 23.
    for (int step = 0; step < 3; ++step) {
        QTest::mouseClick(up, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    EXPECT_DOUBLE_EQ(mmSize(box).width(), 23) << "each step is applied at once";
    EXPECT_EQ(shown("widthBox"), QStringLiteral("23.0"));
    // The clicks change the node at once, but they are gathered into a single history step that is
    // complete when the focus leaves the box.
    leave();
    EXPECT_EQ(undoSteps(), 1);
}

TEST_F(TopTabsViewTest, At1200WideEveryControlOfTheBarShowsWithoutScrolling)
{
    auto *strip = bar()->findChild<ScrollTabBar *>();
    ASSERT_NE(strip, nullptr);
    // Gives the layout time to settle after the window is shown, since the scroll range depends on
    // the final widths.
    QTest::qWait(50);
    // A scroll range of 0 means the content is no wider than the strip, so there is nowhere to
    // scroll and no arrow to offer.
    EXPECT_EQ(strip->maxExtent(), 0);
    EXPECT_FALSE(strip->endArrowShown());
    // The box's position is relative to its parent, so it is mapped into the view before its right
    // edge is compared with the view's width.
    const QRect rotation(numberBox("rotationBox")->mapTo(view.get(), QPoint()), numberBox("rotationBox")->size());
    EXPECT_LE(rotation.right(), view->width());
}

// What a box sets, a save writes and the label's reader takes back: a place or a size typed past
// what a saved label can hold stops at that bound, in any unit, and so does a copy pasted there.
TEST_F(TopTabsViewTest, APlaceOrSizeTypedPastWhatASavedLabelHoldsStopsWhereTheLabelStillOpens)
{
    // The bound is in canvas units, as are the offsets and sizes compared with it, so it is the
    // same whichever unit the boxes show.
    constexpr double farthest = ImageBound::maxStoredReal;
    for (const LengthUnit unit : {LengthUnit::inch, LengthUnit::mm}) {
        SCOPED_TRACE(unit == LengthUnit::inch ? "inch" : "mm");
        editor->setLengthUnit(unit);
        select({QStringLiteral("text")});
        type("xBox", QStringLiteral("9999999999"));
        type("yBox", QStringLiteral("9999999999"));
        type("widthBox", QStringLiteral("9999999999"));
        // As far as the boxes go, which show two decimals of the unit.
        const auto atBound = [farthest](double value) {
            // Accepts values from just under the bound up to the bound itself, within a millionth
            // of it. One step of the last decimal is a different length in each unit, so an exact
            // match is not asked for.
            return std::abs(value) <= farthest && std::abs(value) > farthest * (1 - 1e-6);
        };
        EXPECT_TRUE(atBound(text->offset().x()) && text->offset().x() > 0) << text->offset().x();
        EXPECT_TRUE(atBound(text->offset().y())) << text->offset().y();
        EXPECT_TRUE(atBound(text->realSize().width())) << text->realSize().width();

        CorvanaController reopened(CorvanaSettings{.copyNodes = clipboard, .size = QSizeF(60, 40)});
        // A returned text is the reason the import failed, and no value means success. The message
        // below reads that text only when the assertion fails, so it is not touched on success.
        const std::optional<QString> failure = reopened.importJson([] {}, [](const auto &) {}, editor->exportJson());
        ASSERT_EQ(failure, std::nullopt) << failure->toStdString();
        const CanvasNodePtr read = reopened.getNode(QStringLiteral("text"));
        ASSERT_NE(read, nullptr);
        // Compared exactly: the numbers must come through the export and the import without losing
        // a digit, even at the far end of the range.
        EXPECT_EQ(read->offset(), text->offset());
        EXPECT_EQ(read->realSize().width(), text->realSize().width());
    }
    // A copy pasted onto the node lands a step beyond it, past the bound: it stops there too, and
    // the label with it saves and opens again.
    QWidget *canvas = view->labelCanvas()->canvas();
    // The text is still selected from the last round of the loop, and the copy shortcut relies on
    // that. The canvas needs the focus so that the keys reach the editor and not a box.
    canvas->setFocus();
    ASSERT_TRUE(waitFor([canvas] { return canvas->hasFocus(); }));
    QTest::keyClick(canvas, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(canvas, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    ASSERT_EQ(editor->nodes().size(), 4) << "the paste added one node";
    const CanvasNodePtr pasted = editor->nodes().last();
    // Exactly the bound this time: the step past it is cut off directly, with no rounding to a
    // box's decimals in between.
    EXPECT_EQ(pasted->offset(), QPointF(farthest, farthest));
    CorvanaController reopened(CorvanaSettings{.copyNodes = clipboard, .size = QSizeF(60, 40)});
    const std::optional<QString> failure = reopened.importJson([] {}, [](const auto &) {}, editor->exportJson());
    ASSERT_EQ(failure, std::nullopt) << failure->toStdString();
    // Looked up by the pasted node's own key, because the original text is in the same label.
    const CanvasNodePtr read = reopened.getNode(pasted->key());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->offset(), pasted->offset());

    // A drag or an arrow places a node through the same door, either way (the boxes take no minus
    // sign).
    box->update({.offset = QPointF(-1e300, 1e300)});
    // Both directions stop at the same distance from zero, and the sign is kept.
    EXPECT_EQ(box->offset(), QPointF(-farthest, farthest));
}
