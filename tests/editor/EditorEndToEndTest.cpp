// The editor as a user meets it, offscreen: a text armed on the insert bar and placed with a press
// on the canvas, its content typed into the text panel, its font size set there, and both edits
// undone from the main tool bar, each a step of its own; placing and pasting are steps of their
// own the moment they happen, whatever the user does right after; a tool-bar command pressed while
// the content field still has the focus finds the typing committed as a step before it acts.
#include "PanelViewFixture.h"
#include "WaitFor.h"

#include "components/LabelButton.h"
#include "config/CorvanaConfig.h"
#include "panels/EditTextFiled.h"
#include "panels/RightEditView.h"
#include "pickers/LabelFontSizeDropdown.h"
#include "state/CorvanaController.h"
#include "views/CorvanaView.h"
#include "views/nodes/CvTextNode.h"

#include "fluent/FluentNumberBox.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

struct EditorEndToEndTest : PanelViewFixture
{
    void SetUp() override { showView({}); }

    template<class T>
    T *find(const char *name) const
    {
        return view->findChild<T *>(QString::fromLatin1(name));
    }
    void press(LabelButton *button) const
    {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button->surface(), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    std::shared_ptr<CvTextNode> onlyText() const
    {
        return editor->nodes().size() == 1 ? std::dynamic_pointer_cast<CvTextNode>(editor->nodes().first()) : nullptr;
    }
    InfiniteCanvas *canvas() const { return view->labelCanvas()->canvas(); }
    // A text armed on the insert bar and placed with a press on the label at (x, y) canvas units;
    // the canvas keeps the keyboard.
    void placeText(QPointF at)
    {
        const qsizetype before = editor->nodes().size();
        press(find<LabelButton>("ic_edit_tab_text"));
        ASSERT_TRUE(waitFor([&] { return editor->willNewNodeInfo().has_value(); }));
        QTest::mouseClick(canvas(), Qt::LeftButton, {}, editor->transform().map(at).toPoint());
        ASSERT_TRUE(waitFor([&] { return editor->nodes().size() == before + 1; }));
        canvas()->setFocus(Qt::MouseFocusReason);
    }
    void keys(std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> presses)
    {
        for (const auto &[key, modifiers] : presses)
            QTest::keyClick(canvas(), key, modifiers);
    }
    // Selects the content of the text panel's field with the keyboard and types `text` over it, as
    // the user does; the field keeps the focus. Null when the field does not take it.
    EditTextFiled *typeContent(const QString &text)
    {
        auto *content = shownPanel()->findChild<EditTextFiled *>(QStringLiteral("textContent"));
        if (!content)
            return nullptr;
        QTest::mouseClick(content->editor(), Qt::LeftButton);
        if (!waitFor([content] { return content->hasFieldFocus(); }))
            return nullptr;
        QTest::keyClick(content->editor(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(content->editor(), text);
        return content;
    }
    QList<double> angles() const
    {
        QList<double> list;
        for (const CanvasNodePtr &node : editor->nodes())
            list << node->angle();
        return list;
    }
};

} // namespace

TEST_F(EditorEndToEndTest, ATextPlacedTypedSizedAndUndoneStepByStep)
{
    // Armed on the insert bar, placed by a press on the label.
    press(find<LabelButton>("ic_edit_tab_text"));
    ASSERT_TRUE(waitFor([&] { return editor->willNewNodeInfo().has_value(); })) << "editor->willNewNodeInfo().has_value()";
    InfiniteCanvas *canvas = view->labelCanvas()->canvas();
    const QPoint onLabel = editor->transform().map(QPointF(30, 30)).toPoint();
    QTest::mouseClick(canvas, Qt::LeftButton, {}, onLabel);
    ASSERT_TRUE(waitFor([&] { return onlyText() != nullptr; })) << "onlyText() != nullptr";
    ASSERT_TRUE(waitFor([&] { return editor->hasSelection(); })) << "editor->hasSelection()";
    ASSERT_TRUE(waitFor([&] { return !editor->willNewNodeInfo().has_value(); })) << "!editor->willNewNodeInfo().has_value()";
    ASSERT_TRUE(waitFor([&] { return shownPanel()->objectName() == u"TextView"; })) << "the text panel shows";
    EXPECT_TRUE(editor->canUndo()) << "the placing is recorded with the press";
    const QString placedText = onlyText()->text();
    const double placedSize = onlyText()->fontSize();

    // The content, typed into the text panel: the canvas follows each key, leaving takes one step.
    auto *content = shownPanel()->findChild<EditTextFiled *>(QStringLiteral("textContent"));
    ASSERT_NE(content, nullptr);
    QTest::mouseClick(content->editor(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return content->hasFieldFocus(); })) << "content->hasFieldFocus()";
    QTest::keyClick(content->editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(content->editor(), QStringLiteral("Jam 2026"));
    EXPECT_EQ(onlyText()->text(), QStringLiteral("Jam 2026")) << "a live edit";
    leave();

    // The font size, typed into the panel's size box and applied when it is left.
    auto *size = shownPanel()->findChild<LabelFontSizeDropdown *>(QStringLiteral("textFontSize"));
    ASSERT_NE(size, nullptr);
    QLineEdit *sizeLine = size->numberBox()->lineEdit();
    QTest::mouseClick(sizeLine, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return sizeLine->hasFocus(); })) << "sizeLine->hasFocus()";
    sizeLine->selectAll();
    QTest::keyClicks(sizeLine, QStringLiteral("24"));
    leave();
    EXPECT_EQ(onlyText()->fontSize(), 24.0);
    EXPECT_EQ(onlyText()->text(), QStringLiteral("Jam 2026"));

    // Undo from the main tool bar: the size first, then the content, then the placing.
    auto *undo = find<LabelButton>("tbar_undo");
    ASSERT_TRUE(waitFor([&] { return !undo->options().disabled; })) << "!undo->options().disabled";
    press(undo);
    ASSERT_NE(onlyText(), nullptr);
    EXPECT_EQ(onlyText()->fontSize(), placedSize);
    EXPECT_EQ(onlyText()->text(), QStringLiteral("Jam 2026"));
    press(undo);
    ASSERT_NE(onlyText(), nullptr);
    EXPECT_EQ(onlyText()->text(), placedText);
    press(undo);
    EXPECT_TRUE(editor->nodes().isEmpty()) << "the placing was a step of its own";
    EXPECT_TRUE(undo->options().disabled);
    EXPECT_FALSE(find<LabelButton>("tbar_redo")->options().disabled);
}

TEST_F(EditorEndToEndTest, ATurnAPasteAndAnImmediateUndoTakeBackOnlyThePasteAndRedoPutsItBack)
{
    placeText(QPointF(30, 30));
    ASSERT_EQ(editor->selectionLength(), 1);
    // Turned, copied, pasted and undone at once, as fast as the keys come.
    keys({{Qt::Key_T, Qt::ControlModifier}, {Qt::Key_C, Qt::ControlModifier}, {Qt::Key_V, Qt::ControlModifier}});
    ASSERT_EQ(angles(), QList<double>({90, 90})) << "the copy of the turned text is pasted";
    keys({{Qt::Key_Z, Qt::ControlModifier}});
    EXPECT_EQ(angles(), QList<double>({90})) << "only the paste is taken back; the turn stays";
    EXPECT_TRUE(editor->canRedo());

    keys({{Qt::Key_Y, Qt::ControlModifier}});
    EXPECT_EQ(angles(), QList<double>({90, 90})) << "the paste is redone";
    keys({{Qt::Key_Z, Qt::ControlModifier}, {Qt::Key_Z, Qt::ControlModifier}});
    EXPECT_EQ(angles(), QList<double>({0})) << "then the turn";
    keys({{Qt::Key_Z, Qt::ControlModifier}});
    EXPECT_TRUE(editor->nodes().isEmpty()) << "then the placing";
    EXPECT_FALSE(editor->canUndo());
}

TEST_F(EditorEndToEndTest, AnEditRightAfterPlacingIsAStepOfItsOwnAndNoStepIsEmpty)
{
    placeText(QPointF(30, 30));
    keys({{Qt::Key_T, Qt::ControlModifier}});
    ASSERT_EQ(angles(), QList<double>({90}));

    auto *undo = find<LabelButton>("tbar_undo");
    ASSERT_TRUE(waitFor([&] { return !undo->options().disabled; }));
    press(undo);
    EXPECT_EQ(angles(), QList<double>({0})) << "the turn is one step";
    press(undo);
    EXPECT_TRUE(editor->nodes().isEmpty()) << "the placing another";
    EXPECT_FALSE(editor->canUndo()) << "and there is no third";
    EXPECT_TRUE(undo->options().disabled);
}

TEST_F(EditorEndToEndTest, UndoPressedWhileTypingTakesBackTheTypingAndLeavingTheFieldKeepsWhatUndoGave)
{
    placeText(QPointF(30, 30));
    ASSERT_TRUE(waitFor([&] { return shownPanel()->objectName() == u"TextView"; })) << "the text panel shows";
    const QString placed = onlyText()->text();
    EditTextFiled *content = typeContent(QStringLiteral("Typed"));
    ASSERT_NE(content, nullptr) << "the content field takes the focus";
    ASSERT_EQ(onlyText()->text(), QStringLiteral("Typed"));

    auto *undo = find<LabelButton>("tbar_undo");
    ASSERT_FALSE(undo->options().disabled) << "the placing can be undone";
    press(undo);
    EXPECT_FALSE(content->hasFieldFocus()) << "the press ended the edit before the command ran";
    ASSERT_NE(onlyText(), nullptr) << "one step back is the typing, not the placing";
    EXPECT_EQ(onlyText()->text(), placed);
    EXPECT_EQ(content->text(), QString()) << "the field shows what undo gave: a new text's empty content";

    leave();
    EXPECT_EQ(onlyText()->text(), placed) << "leaving the field writes nothing";
    EXPECT_TRUE(editor->canRedo()) << "and keeps the redo history";
    press(find<LabelButton>("tbar_redo"));
    ASSERT_NE(onlyText(), nullptr);
    EXPECT_EQ(onlyText()->text(), QStringLiteral("Typed")) << "redo brings the typing back";
    EXPECT_EQ(undoSteps(), 2) << "the placing and the typing";
}

TEST_F(EditorEndToEndTest, DeleteOrCutPressedWhileTypingIsOneStepAfterTheTypingAndNothingWritesTheRemovedText)
{
    for (const char *command : {"tbar_delete", "tbar_cut"}) {
        SCOPED_TRACE(command);
        placeText(QPointF(30, 30));
        ASSERT_TRUE(waitFor([&] { return shownPanel()->objectName() == u"TextView"; })) << "the text panel shows";
        const QString placed = onlyText()->text();
        const QString typed = QStringLiteral("Typed before ") + QString::fromLatin1(command);
        EditTextFiled *content = typeContent(typed);
        ASSERT_NE(content, nullptr) << "the content field takes the focus";
        const std::shared_ptr<CvTextNode> removed = onlyText();
        ASSERT_NE(removed, nullptr);

        press(find<LabelButton>(command));
        EXPECT_TRUE(editor->nodes().isEmpty());
        EXPECT_FALSE(content->hasFieldFocus()) << "the press ended the edit before the command ran";
        const std::string removedJson = removed->toJson().dump();
        leave();
        EXPECT_EQ(removed->toJson().dump(), removedJson) << "nothing writes the removed text";
        if (QLatin1String(command) == QLatin1String("tbar_cut")) {
            ASSERT_EQ(editor->clipboard()->size(), 1);
            auto cut = std::dynamic_pointer_cast<CvTextNode>(editor->clipboard()->first());
            ASSERT_NE(cut, nullptr);
            EXPECT_EQ(cut->text(), typed) << "the cut text is the one the user saw";
        }

        // Back one step at a time: the command, the typing, the placing, and nothing more.
        ASSERT_TRUE(editor->undo());
        ASSERT_NE(onlyText(), nullptr);
        EXPECT_EQ(onlyText()->text(), typed) << "the command was one step";
        ASSERT_TRUE(editor->undo());
        ASSERT_NE(onlyText(), nullptr);
        EXPECT_EQ(onlyText()->text(), placed) << "the typing another";
        ASSERT_TRUE(editor->undo());
        EXPECT_TRUE(editor->nodes().isEmpty()) << "the placing the last";
        EXPECT_FALSE(editor->canUndo());
    }
}
