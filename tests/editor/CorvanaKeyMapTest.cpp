// The editor's keys through the label view offscreen: the arrows act on the release and on each
// repeat with one undo step for the whole move, modifiers must match exactly (Ctrl with "+" is zoom
// in with or without the Shift that types it, and Ctrl+Shift with the main minus zooms out), the keypad's minus and plus are keys of their own,
// the file keys reach the host, and while a text is edited inline the canvas has no key at all.
#include "EditorCanvasFixture.h"
#include "FakeCorvanaHost.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

namespace {

struct CorvanaKeyMapTest : EditorCanvasFixture
{
    void SetUp() override
    {
        EditorCanvasFixture::SetUp();
        canvas()->setFocus();
    }

    // Undo and redo put new nodes in place of the old.
    double x() const { return editor->getNode(QStringLiteral("t"))->offset().x(); }

    // As the toolkit delivers a held key: the press, then a press and a release per repeat.
    void key(QEvent::Type type, int code, Qt::KeyboardModifiers modifiers, bool repeat = false)
    {
        QKeyEvent event(type, code, modifiers, QString(), repeat);
        QApplication::sendEvent(canvas(), &event);
        QCoreApplication::processEvents();
    }
    void hold(int code, Qt::KeyboardModifiers modifiers, int repeats)
    {
        key(QEvent::KeyPress, code, modifiers);
        for (int i = 0; i < repeats; ++i) {
            key(QEvent::KeyRelease, code, modifiers, true);
            key(QEvent::KeyPress, code, modifiers, true);
        }
    }
    void tap(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(canvas(), static_cast<Qt::Key>(code), modifiers);
        QCoreApplication::processEvents();
    }

    int undoSteps() { return undoAllSteps(*editor); }
};

} // namespace

TEST_F(CorvanaKeyMapTest, RightMovesOnTheReleaseOneMillimetreWithOneUndoStep)
{
    editor->select(QStringLiteral("t"));
    key(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    EXPECT_DOUBLE_EQ(x(), 30) << "the press alone moves nothing";
    EXPECT_FALSE(editor->canUndo());

    key(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
    EXPECT_DOUBLE_EQ(x(), 33);
    EXPECT_EQ(undoSteps(), 1);
    EXPECT_DOUBLE_EQ(x(), 30);
}

TEST_F(CorvanaKeyMapTest, HeldCtrlArrowMovesAFineStepPerRepeatAndOnceMoreOnTheRelease)
{
    editor->select(QStringLiteral("t"));
    hold(Qt::Key_Right, Qt::ControlModifier, 3);
    EXPECT_NEAR(x(), 30.45, 1e-9);
    EXPECT_FALSE(editor->canUndo()) << "repeats record nothing";
    key(QEvent::KeyRelease, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_NEAR(x(), 30.6, 1e-9);
    EXPECT_EQ(undoSteps(), 1);
}

TEST_F(CorvanaKeyMapTest, ZoomKeysStepOnceAndTheKeypadKeysAreTheirOwn)
{
    struct Case
    {
        const char *name;
        int key;
        Qt::KeyboardModifiers modifiers;
        double factor;
    };
    const Case cases[] = {
        {"Ctrl+minus", Qt::Key_Minus, Qt::ControlModifier, 0.9},
        {"Ctrl+keypad minus", Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, 0.9},
        {"Ctrl+equal", Qt::Key_Equal, Qt::ControlModifier, 1.1},
        {"Ctrl+keypad plus", Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 1.1},
        {"Ctrl+plus of a key of its own", Qt::Key_Plus, Qt::ControlModifier, 1.1},
        {"Ctrl+Shift+equal, the main plus", Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, 1.1},
        {"Ctrl+Shift and the equal key itself", Qt::Key_Equal, Qt::ControlModifier | Qt::ShiftModifier, 1.0},
        {"Ctrl+Shift+minus, the main minus shifted", Qt::Key_Underscore, Qt::ControlModifier | Qt::ShiftModifier, 0.9},
        {"Ctrl+Alt+plus", Qt::Key_Plus, Qt::ControlModifier | Qt::AltModifier, 1.0},
        {"keypad minus alone", Qt::Key_Minus, Qt::KeypadModifier, 1.0},
    };
    for (const Case &c : cases) {
        const double before = editor->getScale();
        tap(c.key, c.modifiers);
        EXPECT_NEAR(editor->getScale() / before, c.factor, 1e-9) << c.name;
    }
    editor->zoomIn();
    tap(Qt::Key_0, Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier);
    const double fitted = editor->getScale();
    editor->zoomIn();
    tap(Qt::Key_0, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_DOUBLE_EQ(editor->getScale(), fitted) << "Ctrl+Alt+0 and Ctrl+Alt+keypad 0 both fit the label";
}

TEST_F(CorvanaKeyMapTest, ModifiersMustMatchExactly)
{
    editor->select(QStringLiteral("t"));
    tap(Qt::Key_Right);
    ASSERT_DOUBLE_EQ(x(), 33);

    tap(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(x(), 33) << "Ctrl+Shift+Z is no undo";
    tap(Qt::Key_Right, Qt::AltModifier);
    EXPECT_DOUBLE_EQ(x(), 33) << "Alt+arrow moves nothing";
    tap(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(x(), 30) << "Ctrl+Z undoes";
    tap(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(x(), 33) << "Ctrl+Y redoes";
}

TEST_F(CorvanaKeyMapTest, FileKeysGoToTheHostWithTheBodyContext)
{
    FakeCorvanaHost host;
    QWidget body;
    editor->setDelegates(&host, &host);
    editor->setBodyContext(&body);
    const std::pair<Qt::Key, const char *> keys[] = {{Qt::Key_N, "onPressedNewLabel"},
                                                     {Qt::Key_O, "onPressedOpenLabel"},
                                                     {Qt::Key_S, "onPressedSave"},
                                                     {Qt::Key_P, "onPressedPrint"}};
    QList<HostCall> expected;
    for (const auto &[code, operation] : keys) {
        tap(code, Qt::ControlModifier);
        expected.append({QString::fromLatin1(operation), {QVariant::fromValue(static_cast<QObject *>(&body))}});
    }
    EXPECT_EQ(host.calls(), expected);
}

TEST_F(CorvanaKeyMapTest, StyleKeysFollowTheFrontMostTextAndTurnKeyTurns)
{
    auto back = std::make_shared<CvTextNode>(
        LvTextNode::Options{.node = {.canvas = {.key = QStringLiteral("b"), .offset = QPointF(10, 10)}},
                            .text = QStringLiteral("Back"),
                            .decoration = NodeTextDecoration::Through,
                            .bold = true});
    editor->addAll({back}, false);
    // z-order: "t", then "b" in front.
    editor->select(QStringLiteral("t"));
    editor->select(QStringLiteral("b"));
    tap(Qt::Key_B, Qt::ControlModifier);
    EXPECT_FALSE(node->bold());
    EXPECT_FALSE(back->bold()) << "the front-most was bold: both become plain";
    tap(Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(node->bold() && back->bold());
    tap(Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(node->decoration(), NodeTextDecoration::Underline) << "a strike-through in front underlines all";
    EXPECT_EQ(back->decoration(), NodeTextDecoration::Underline);
    tap(Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(back->decoration(), NodeTextDecoration::None);
    tap(Qt::Key_I, Qt::ControlModifier);
    EXPECT_TRUE(node->italic() && back->italic());

    node->update({.angle = 270});
    editor->deselectAll();
    editor->select(QStringLiteral("t"));
    tap(Qt::Key_T, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(node->angle(), 0);
}

TEST_F(CorvanaKeyMapTest, WhileATextIsEditedInlineTheCanvasHasNoKeys)
{
    editor->select(QStringLiteral("t"));
    editor->onDoubleTapDownNode(node);
    ASSERT_EQ(editor->editingTextNode(), node);
    // Straight to the canvas, as if the field had let them through.
    tap(Qt::Key_Delete);
    tap(Qt::Key_Backspace);
    tap(Qt::Key_Right);
    tap(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(editor->getNode(QStringLiteral("t")), node) << "Delete does not remove the edited node";
    EXPECT_DOUBLE_EQ(x(), 30);
    EXPECT_EQ(editor->selectionLength(), 1);
}
