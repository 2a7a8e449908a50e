// The in-place field of a text shows its element's text whatever changes it: the text panel's
// content box while the field is open, the tool bar's Undo and Redo. It takes the new text with
// the cursor kept where it can be, no edit from either place is lost, and each edit is one step.
#include "EditorCanvasFixture.h"
#include "FakeCorvanaHost.h"

#include "WaitFor.h"
#include "components/LabelButton.h"
#include "config/CorvanaConfig.h"
#include "panels/EditTextFiled.h"
#include "views/CorvanaView.h"
#include "views/nodes/CvTextEditingController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTextEdit>

namespace {

struct InlineFieldInStepTest : ::testing::Test
{
    FakeCorvanaHost host;
    CorvanaConfig config{host, host};
    std::unique_ptr<CorvanaController> editor =
        std::make_unique<CorvanaController>(CorvanaSettings{.size = QSizeF(60, 40)});
    std::unique_ptr<CorvanaView> view;

    void SetUp() override
    {
        editor->addAll({std::make_shared<CvTextNode>(LvTextNode::Options{
                           .node = {.canvas = {.key = QStringLiteral("t"), .offset = QPointF(30, 30)}},
                           .text = QStringLiteral("Hello")})},
                       false);
        editor->initNodesStack();
        view = std::make_unique<CorvanaView>(*editor, config);
        view->resize(1200, 700);
        view->show();
        QApplication::setActiveWindow(view.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    }

    InfiniteCanvas *canvas() const { return view->labelCanvas()->canvas(); }
    // The text as the label holds it now (undo and redo put new nodes in place).
    std::shared_ptr<CvTextNode> text() const
    {
        return std::dynamic_pointer_cast<CvTextNode>(editor->getNode(QStringLiteral("t")));
    }
    QTextEdit *field() const { return qobject_cast<QTextEdit *>(canvas()->inPlaceEditor()); }
    QTextEdit *startEditing() const
    {
        startInlineEditing(canvas(), editor->transform().map(text()->box().center()).toPoint());
        return field();
    }
    // Inside the label, away from the text: ends the editing with its step.
    void clickOutside() const
    {
        QTest::mouseClick(canvas(), Qt::LeftButton, {}, editor->transform().map(QPointF(5, 38)).toPoint());
        QCoreApplication::processEvents(); // the unforced step is recorded after the event
    }
    void press(const char *name) const
    {
        auto *button = view->findChild<LabelButton *>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button->surface(), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // Each text the undo steps go back through, newest first; the history is left at its start.
    QStringList undoneTexts() const
    {
        QStringList texts;
        while (editor->undo())
            texts << text()->text();
        return texts;
    }
};

} // namespace

TEST(CursorFollowTest, APositionKeepsItsPlaceInFrontOfOrBehindTheReplacedStretch)
{
    const struct
    {
        const char *before;
        const char *after;
        int position;
        int followed;
    } rows[] = {
        {"Hello", "Hello world", 5, 5},     // typed behind the cursor: stays
        {"Hello", "Hello world", 2, 2},
        {"Hello", "Oh Hello", 2, 5},        // typed in front: as far from the end
        {"Hello", "Hello", 3, 3},
        {"Hello", "Panel text", 5, 10},     // all replaced: the cursor at the end stays at the end
        {"Hello", "Panel text", 0, 0},
        {"Hello", "Panel text", 3, 10},     // inside the replaced stretch: at its new end
        {"abcdef", "abXYef", 3, 4},
        {"C1X", "C1", 3, 2},                // an undone letter
        {"C1", "C1X", 2, 2},
        {"", "New", 0, 0},
        {"Text", "", 4, 0},
        {"aaa", "aa", 3, 2},                // a repeated letter is one stretch, never counted twice
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.before) + " -> " + row.after);
        EXPECT_EQ(CvTextEditingController::followedPosition(QString::fromUtf8(row.before), QString::fromUtf8(row.after),
                                                            row.position),
                  row.followed);
    }
}

TEST_F(InlineFieldInStepTest, TheFieldTakesWhatThePanelWritesAndAKeyInTheFieldEditsThatText)
{
    QTextEdit *inPlace = startEditing();
    ASSERT_NE(inPlace, nullptr);
    QTest::keyClicks(inPlace, QStringLiteral("Hi"));
    ASSERT_EQ(text()->text(), QStringLiteral("Hi"));

    auto *content = view->findChild<EditTextFiled *>(QStringLiteral("textContent"));
    ASSERT_NE(content, nullptr) << "the text panel shows the edited text";
    ASSERT_TRUE(waitFor([&] { return content->text() == QStringLiteral("Hi"); }));
    QTest::mouseClick(content->editor(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return content->hasFieldFocus(); }));
    QTest::keyClick(content->editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(content->editor(), QStringLiteral("Panel text"));
    EXPECT_EQ(text()->text(), QStringLiteral("Panel text"));
    EXPECT_EQ(inPlace->toPlainText(), QStringLiteral("Panel text")) << "the open field shows the element's text";
    EXPECT_TRUE(text()->isEditing());

    // Back into the field: a click, the end of the text, one letter.
    QTest::mouseClick(inPlace->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_TRUE(waitFor([&] { return inPlace->hasFocus(); }));
    QTest::keyClick(inPlace, Qt::Key_End);
    QTest::keyClicks(inPlace, QStringLiteral("!"));
    EXPECT_EQ(text()->text(), QStringLiteral("Panel text!")) << "the field edits the text the element has";
    EXPECT_EQ(content->text(), QStringLiteral("Panel text!"));

    clickOutside();
    EXPECT_EQ(undoneTexts(), (QStringList{QStringLiteral("Panel text"), QStringLiteral("Hi"), QStringLiteral("Hello")}))
        << "one step for each edit, in the field, the panel and the field again";
}

TEST_F(InlineFieldInStepTest, ToolBarUndoAndRedoWhileTheFieldIsOpenShowTheirTextInTheField)
{
    QTextEdit *inPlace = startEditing();
    ASSERT_NE(inPlace, nullptr);
    QTest::keyClicks(inPlace, QStringLiteral("Hi"));
    clickOutside();
    ASSERT_TRUE(editor->canUndo());

    // Typed and not yet recorded when Undo is pressed: Undo takes back that typing.
    inPlace = startEditing();
    ASSERT_NE(inPlace, nullptr);
    QTest::keyClick(inPlace, Qt::Key_End);
    QTest::keyClicks(inPlace, QStringLiteral(" there"));
    ASSERT_EQ(text()->text(), QStringLiteral("Hi there"));
    press("tbar_undo");
    EXPECT_EQ(text()->text(), QStringLiteral("Hi"));
    ASSERT_NE(field(), nullptr) << "the text is still edited";
    EXPECT_EQ(field()->toPlainText(), QStringLiteral("Hi"));
    EXPECT_EQ(field()->textCursor().position(), 2) << "the cursor at the end stays at the end";
    EXPECT_TRUE(waitFor([&] { return field()->hasFocus(); })) << "the keys still go to the field";

    press("tbar_undo");
    EXPECT_EQ(field()->toPlainText(), QStringLiteral("Hello"));
    press("tbar_redo");
    press("tbar_redo");
    EXPECT_EQ(text()->text(), QStringLiteral("Hi there"));
    ASSERT_NE(field(), nullptr);
    EXPECT_EQ(field()->toPlainText(), QStringLiteral("Hi there"));

    QTest::keyClicks(field(), QStringLiteral("!"));
    EXPECT_EQ(text()->text(), QStringLiteral("Hi there!"));
    clickOutside();
    EXPECT_EQ(field(), nullptr);
    EXPECT_EQ(undoneTexts(), (QStringList{QStringLiteral("Hi there"), QStringLiteral("Hi"), QStringLiteral("Hello")}));
}
