// The text panel in a real editor view: the content field edits the selected texts live and takes
// one undo entry when it is left, the caret stays where the user types; the settings show the
// front-most selected text and write to all of them (style toggles, underline and strike-through
// excluding each other, alignment, spacing boxes, the font family that goes back to the default
// when chosen again).
#include "DebugCapture.h"
#include "FakeCorvanaHost.h"

#include "LabelLocalizationsDelegate.h"
#include "components/LabelButton.h"
#include "config/CorvanaConfig.h"
#include "design/BWTextField.h"
#include "design/dialog/BWOverlayService.h"
#include "fluent/FlyoutController.h"
#include "panels/EditNumberBox.h"
#include "panels/EditPanelFrame.h"
#include "panels/EditTextAlignment.h"
#include "panels/EditTextDecoration.h"
#include "panels/EditTextFiled.h"
#include "panels/EditTextSeting.h"
#include "panels/TextView.h"
#include "pickers/FontMenuEntries.h"
#include "state/CorvanaController.h"
#include "views/CorvanaView.h"
#include "views/nodes/CvTextNode.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

namespace {

// Only the key, the position and the text are set. The rest keeps the defaults that the tests
// below count on, such as the font size 20 and the first alignment.
std::shared_ptr<CvTextNode> textNode(const QString &key, double x, const QString &text)
{
    return std::make_shared<CvTextNode>(
        LvTextNode::Options{.node = {.canvas = {.key = key, .offset = QPointF(x, 30)}}, .text = text});
}

// Each test starts with a real editor window on two texts. The test holds both nodes together with
// the editor, so it can read them directly after a change made through the panel, and even after
// one has been deleted. The host comes before the config, which is built from it.
struct TextPanelTest : ::testing::Test
{
    QTemporaryDir fonts;
    FakeCorvanaHost host;
    CorvanaConfig config{host, host};
    std::unique_ptr<CorvanaController> editor;
    // Drawn in this order: "front" lies over "back".
    std::shared_ptr<CvTextNode> back = textNode(QStringLiteral("back"), 20, QStringLiteral("Back"));
    std::shared_ptr<CvTextNode> front = textNode(QStringLiteral("front"), 60, QStringLiteral("Hello"));
    std::unique_ptr<CorvanaView> view;

    void SetUp() override
    {
        editor = std::make_unique<CorvanaController>(CorvanaSettings{.fontDirPath = fonts.path(), .size = QSizeF(60, 40)});
        editor->addAll({back, front}, false);
        // Runs once both texts are in place; undo entries are counted from this state, so a test
        // starts with nothing to undo.
        editor->initNodesStack();
        view = std::make_unique<CorvanaView>(*editor, config);
        view->resize(1200, 700);
        view->show();
        BWOverlayService::install(view.get(), {});
        QApplication::setActiveWindow(view.get());
        // Much of what is tested depends on keyboard focus, which a widget gets only in the active
        // window. If this fails, the test's body is not run.
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    }

    void TearDown() override
    {
        // The view was built on the editor, so it has to go first.
        view.reset();
        editor.reset();
    }

    // Selects the nodes named and waits for the text panel to show them.
    TextView *select(const QStringList &keys)
    {
        // select() adds to the selection, so the previous one is cleared before the keys are
        // selected one by one.
        editor->deselectAll();
        for (const QString &key : keys)
            editor->select(key);
        TextView *panel = nullptr;
        // The panel follows the selection with a delay and is looked up afresh on each try.
        // Waiting for the style toggles as well means the settings are filled in, not just the
        // frame. On a timeout the result is null, which callers check before using it.
        const bool shown = QTest::qWaitFor([&] {
            panel = view->findChild<TextView *>(QStringLiteral("TextView"));
            return panel && panel->isVisible() && panel->settings() && panel->settings()->styleToggles();
        });
        EXPECT_TRUE(shown) << "the text panel shows";
        return shown ? panel : nullptr;
    }

    EditTextSeting *settings(TextView *panel) const { return panel->settings(); }

    void press(LabelButton *button)
    {
        // The click goes to the button's inner surface. Events are then processed so that the
        // panel's toggles show the new state before a test reads them.
        QTest::mouseClick(button->surface(), Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // Undo entries, counted by undoing them.
    int undoSteps()
    {
        // Counting uses the history up: afterwards the editor is back at its starting state. It
        // therefore belongs at the end of a test, or before a new selection.
        int steps = 0;
        while (editor->undo())
            ++steps;
        return steps;
    }
};

} // namespace

TEST_F(TextPanelTest, TheFrontTextsBoldShowsAndAPressMakesEverySelectedTextNotBold)
{
    // Just one of the two is bold, so the result shows which text decides: the toggle is on for
    // the front text, and a press writes the opposite, not bold, to both.
    front->setBold(true);
    TextView *panel = select({QStringLiteral("back"), QStringLiteral("front")});
    ASSERT_NE(panel, nullptr);
    EditTextDecoration *toggles = settings(panel)->styleToggles();
    EXPECT_TRUE(toggles->buttons()[EditTextDecoration::bold]->options().selected);
    EXPECT_FALSE(toggles->buttons()[EditTextDecoration::italic]->options().selected);

    press(toggles->buttons()[EditTextDecoration::bold]);
    EXPECT_FALSE(back->bold());
    EXPECT_FALSE(front->bold());
    EXPECT_FALSE(toggles->buttons()[EditTextDecoration::bold]->options().selected);
    // Two texts were written, but one press is one undo entry.
    EXPECT_EQ(undoSteps(), 1);
}

TEST_F(TextPanelTest, UnderlineTwiceLeavesTwoEntriesAndNoLineWhileStrikeThroughReplacesUnderline)
{
    TextView *panel = select({QStringLiteral("front")});
    ASSERT_NE(panel, nullptr);
    const QList<LabelButton *> &buttons = settings(panel)->styleToggles()->buttons();

    press(buttons[EditTextDecoration::underline]);
    EXPECT_EQ(front->decoration(), NodeTextDecoration::Underline);
    EXPECT_TRUE(buttons[EditTextDecoration::underline]->options().selected);
    // The two lines share one decoration setting, so choosing strike-through takes underline off
    // without a second press.
    press(buttons[EditTextDecoration::strikeThrough]);
    EXPECT_EQ(front->decoration(), NodeTextDecoration::Through);
    EXPECT_FALSE(buttons[EditTextDecoration::underline]->options().selected);
    EXPECT_TRUE(buttons[EditTextDecoration::strikeThrough]->options().selected);
    press(buttons[EditTextDecoration::strikeThrough]);
    EXPECT_EQ(front->decoration(), NodeTextDecoration::None);
    // Underline, strike-through and none are three presses and three entries; replacing underline
    // took none of its own.
    EXPECT_EQ(undoSteps(), 3);

    // The count above undid the three presses, so the text has no line again. The panel is fetched
    // anew instead of reusing widgets from before the undo.
    panel = select({QStringLiteral("front")});
    ASSERT_NE(panel, nullptr);
    press(settings(panel)->styleToggles()->buttons()[EditTextDecoration::underline]);
    press(settings(panel)->styleToggles()->buttons()[EditTextDecoration::underline]);
    // The node is asked for by key because, after undoing, the editor may hold another object than
    // the one kept in the fixture.
    EXPECT_EQ(std::static_pointer_cast<CvTextNode>(editor->getNode(QStringLiteral("front")))->decoration(),
              NodeTextDecoration::None);
    EXPECT_EQ(undoSteps(), 2);
}

TEST_F(TextPanelTest, ItalicAndReverseToggleFromTheFrontText)
{
    // The reverse of the bold case: the back text is italic and the front one is not, so the press
    // turns italic on for both instead of flipping each.
    back->setItalic(true);
    TextView *panel = select({QStringLiteral("back"), QStringLiteral("front")});
    ASSERT_NE(panel, nullptr);
    const QList<LabelButton *> &buttons = settings(panel)->styleToggles()->buttons();
    EXPECT_FALSE(buttons[EditTextDecoration::italic]->options().selected) << "the front text is not italic";
    press(buttons[EditTextDecoration::italic]);
    press(buttons[EditTextDecoration::reverse]);
    for (const auto &node : {back, front}) {
        EXPECT_TRUE(node->italic());
        EXPECT_TRUE(node->reverse());
    }
}

TEST_F(TextPanelTest, TypingWithTheCaretMidTextEditsLiveKeepsTheCaretAndLeavingCommitsOnce)
{
    TextView *panel = select({QStringLiteral("front")});
    ASSERT_NE(panel, nullptr);
    EditTextFiled *field = panel->contentField();
    EXPECT_EQ(field->text(), QStringLiteral("Hello"));
    QWidget *editorWidget = field->editor();
    editorWidget->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFieldFocus(); }));
    auto *plain = qobject_cast<QPlainTextEdit *>(editorWidget);
    auto *rich = qobject_cast<QTextEdit *>(editorWidget);
    // The field's editor may be either of Qt's two multi-line classes; exactly one of the casts
    // has to succeed for the caret to be reached below.
    ASSERT_TRUE(plain || rich) << "a field of several lines";
    QTextCursor cursor = plain ? plain->textCursor() : rich->textCursor();
    // Puts the caret between "He" and "llo". A caret at the end would hide a jump, because that is
    // where a rewritten field could leave it.
    cursor.setPosition(2);
    // textCursor() returns a copy, so the moved cursor has to be set back into the field.
    plain ? plain->setTextCursor(cursor) : rich->setTextCursor(cursor);

    QTest::keyClicks(editorWidget, QStringLiteral("XY"));
    QCoreApplication::processEvents();
    EXPECT_EQ(front->text(), QStringLiteral("HeXYllo")) << "the canvas takes the text while it is typed";
    const int caret = (plain ? plain->textCursor() : rich->textCursor()).position();
    // From position 2 the two typed letters lead to 4. If the live edit wrote the text back into
    // the field, the caret would be lost and the letters could land elsewhere.
    EXPECT_EQ(caret, 4);
    EXPECT_EQ(field->text(), QStringLiteral("HeXYllo"));

    // Moving the focus to the canvas is what makes the field commit.
    view->labelCanvas()->canvas()->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(front->text(), QStringLiteral("HeXYllo"));
    // Two keystrokes changed the text live, yet leaving the field records them as a single entry.
    EXPECT_EQ(undoSteps(), 1);
}

// A word longer than a line of the field is broken anywhere in the field: Qt breaks a run without
// a space at word boundaries in time that grows with the square of its length (a megabyte took
// minutes). Ordinary words still wrap at their boundaries; a run pasted in wraps anywhere at once.
TEST_F(TextPanelTest, AWordOfTwentyThousandLettersIsWrappedAnywhereAndOrdinaryWordsAtTheirBoundaries)
{
    const QString run(20'000, u'A');
    front->setText(run);
    TextView *panel = select({QStringLiteral("front")});
    ASSERT_NE(panel, nullptr);
    auto *plain = qobject_cast<QPlainTextEdit *>(panel->contentField()->editor());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->toPlainText(), run);
    EXPECT_EQ(plain->wordWrapMode(), QTextOption::WrapAnywhere);

    // Showing another text must bring the wrap mode back, not just replace the content: the long
    // run's mode must not stay behind.
    panel = select({QStringLiteral("back")});
    ASSERT_NE(panel, nullptr);
    plain = qobject_cast<QPlainTextEdit *>(panel->contentField()->editor());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->toPlainText(), QStringLiteral("Back"));
    EXPECT_EQ(plain->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);

    plain->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([plain] { return plain->hasFocus(); }));
    // The paste goes to the end, so the expected text is "Back" followed by the run.
    plain->moveCursor(QTextCursor::End);
    QGuiApplication::clipboard()->setText(run);
    QTest::keyClick(plain, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(back->text(), QStringLiteral("Back") + run);
    // Checked while the field still has the focus: the mode has to change with the paste, not when
    // the field is left.
    EXPECT_EQ(plain->wordWrapMode(), QTextOption::WrapAnywhere);
}

// Nothing a user does changes the selection while the field holds the focus (a press elsewhere
// leaves the field first); a change made behind the field's back must not reach texts that are
// no longer the panel's either. The field's commit is a forced step: counted apart from the
// unforced ones of whatever field the focus lands in.
TEST_F(TextPanelTest, AFieldWhoseTextsLeftTheSelectionBehindItRecordsNothingWhenItLosesTheFocus)
{
    struct Case
    {
        const char *change;
        std::function<void(CorvanaController &)> apply;
        int forcedSteps;
    };
    // The number is what the change itself records as forced steps: none for deselecting, one for
    // deleting. A commit by the field would add one more.
    const Case cases[] = {{"deselected", [](CorvanaController &label) { label.deselectAll(); }, 0},
                          {"deleted", [](CorvanaController &label) { label.deleteSelection(); }, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.change);
        TextView *panel = select({QStringLiteral("front")});
        ASSERT_NE(panel, nullptr);
        EditTextFiled *field = panel->contentField();
        field->editor()->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFieldFocus(); }));
        // Taken anew in each round, because the letters typed in the first round are still in the
        // text when the second begins.
        const QString before = front->text();
        // Moves the caret to the end, so that the typed letters are appended.
        QTest::keyClick(field->editor(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(field->editor(), QStringLiteral("XY"));
        QCoreApplication::processEvents();
        ASSERT_EQ(front->text(), before + QStringLiteral("XY")) << "typed live";

        // The property column turns to the label settings, which takes the focus from the field.
        DebugCapture capture;
        // The capture starts just before the change, so steps from selecting and typing are not
        // counted.
        c.apply(*editor);
        ASSERT_TRUE(QTest::qWaitFor([field] { return !field->hasFieldFocus(); }));
        view->labelCanvas()->canvas()->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        // Forced steps are recognised by the exact wording of the debug message, so a change to
        // that message has to be made here too.
        EXPECT_EQ(capture.lines().count(QStringLiteral("addChangeStack -- isForce = true")), c.forcedSteps)
            << "the field's commit found no text of its own to record";
        // The fixture's own pointer keeps the node alive after the deletion, so its text can still
        // be read.
        EXPECT_EQ(front->text(), before + QStringLiteral("XY"));
    }
}

TEST_F(TextPanelTest, ANewTextShowsAnEmptyFieldAndThePanelIsTitledWithTheElementsName)
{
    // A text equal to the translated prompt counts as not yet filled in: the field shows nothing,
    // although the node holds the prompt.
    front->setText(vlTr(QStringLiteral("text_double_input")));
    TextView *panel = select({QStringLiteral("front")});
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->contentField()->text(), QString());
    // The text has no label, so the title falls back to the kind's translated name; with the label
    // "Price" below, the label is the title.
    EXPECT_EQ(panel->frame()->titleLabel()->text(), vlTr(QStringLiteral("new_text")));
    EXPECT_EQ(settings(panel)->frame()->titleLabel(), nullptr) << "the section's own title is hidden";

    back->setLabel(QStringLiteral("Price"));
    panel = select({QStringLiteral("back")});
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->frame()->titleLabel()->text(), QStringLiteral("Price"));
    EXPECT_EQ(panel->contentField()->text(), QStringLiteral("Back"));
}

TEST_F(TextPanelTest, TheCurrentAlignmentTakesNoEntryAndAnotherIsWrittenToEveryText)
{
    TextView *panel = select({QStringLiteral("back"), QStringLiteral("front")});
    ASSERT_NE(panel, nullptr);
    const QList<LabelButton *> &buttons = settings(panel)->alignmentBar()->buttons();
    // Stops the test before the buttons are indexed up to 3.
    ASSERT_EQ(buttons.size(), 4);
    EXPECT_TRUE(buttons[0]->options().selected);
    // The first alignment is already the current one, so this press records nothing. The single
    // entry counted at the end belongs to the press on the fourth button.
    press(buttons[0]);
    press(buttons[3]);
    EXPECT_EQ(back->textAlign(), TextAlignment::Justify);
    EXPECT_EQ(front->textAlign(), TextAlignment::Justify);
    EXPECT_TRUE(buttons[3]->options().selected);
    EXPECT_FALSE(buttons[0]->options().selected);
    EXPECT_EQ(undoSteps(), 1);
}

TEST_F(TextPanelTest, SpacingBoxesAreLimitedAndAnEmptiedBoxShowsTheFrontTextsValueWithoutAnEntry)
{
    // The two texts differ here, so the box shows whose value it takes: the front text's 2.5.
    front->setTextStyleLetterSpacing(2.5);
    TextView *panel = select({QStringLiteral("back"), QStringLiteral("front")});
    ASSERT_NE(panel, nullptr);
    QLineEdit *word = settings(panel)->wordSpacingBox()->lineEdit();
    EXPECT_EQ(word->text(), QStringLiteral("2.5"));

    word->setFocus(Qt::MouseFocusReason);
    word->selectAll();
    // Leaves the box empty, which is no number. When the focus goes, the box returns to 2.5 and
    // writes that to both texts.
    QTest::keyClick(word, Qt::Key_Backspace);
    view->labelCanvas()->canvas()->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(word->text(), QStringLiteral("2.5"));
    EXPECT_EQ(back->textStyleLetterSpacing(), 2.5) << "the front text's value is written into every text";
    EXPECT_FALSE(editor->canUndo());

    QLineEdit *line = settings(panel)->lineSpacingBox()->lineEdit();
    line->setFocus(Qt::MouseFocusReason);
    line->selectAll();
    // 12 is above the box's limit and ends as 10.0 in both texts.
    QTest::keyClicks(line, QStringLiteral("12"));
    QTest::keyClick(line, Qt::Key_Return);
    view->labelCanvas()->canvas()->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(front->textStyleHeight(), 10.0);
    EXPECT_EQ(back->textStyleHeight(), 10.0);
    // Return and the loss of focus that follows both end the edit, but together they make one
    // entry.
    EXPECT_EQ(undoSteps(), 1);
}

TEST_F(TextPanelTest, TheSizeBoxEditsLiveAndCommitsWhenLeft)
{
    TextView *panel = select({QStringLiteral("back"), QStringLiteral("front")});
    ASSERT_NE(panel, nullptr);
    LabelFontSizeDropdown *size = settings(panel)->sizeBox();
    QLineEdit *edit = size->numberBox()->lineEdit();
    EXPECT_EQ(edit->text(), QStringLiteral("20.0"));
    edit->setFocus(Qt::MouseFocusReason);
    // One key press steps the size by 1, from 20 to 21, and both texts follow at once.
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(front->fontSize(), 21.0);
    EXPECT_EQ(back->fontSize(), 21.0);
    EXPECT_FALSE(editor->canUndo()) << "a step is a live edit";
    // The live step becomes an undo entry when the box loses the focus.
    view->labelCanvas()->canvas()->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(undoSteps(), 1);
}

TEST_F(TextPanelTest, ChoosingTheFamilyATextHasGoesBackToTheDefaultFont)
{
    // The file name has to match the copy made below, since that is how the font is found in the
    // folder.
    auto sans = std::make_shared<LabelTextFontListItem>(LvFontFamily::Fields{.fontFamily = QStringLiteral("Sans"),
                                                                             .fileName = QStringLiteral("sans.ttf")},
                                                        QStringLiteral("sans"), LabelTextFontListItem::Covers{});
    // The family's file is in the font folder: the picker applies it without a download.
    ASSERT_TRUE(QFile::copy(QStringLiteral(":/fonts/wqy-microhei.ttc"), fonts.filePath(QStringLiteral("sans.ttf"))));
    // Prepared before the menu is opened. With one group holding one font, the menu has exactly
    // one row, which the helper below relies on.
    host.answer(QStringLiteral("builderFontGroupList"), QList<LabelTextFontGroup>{{QStringLiteral("en_US"), {sans}}});
    TextView *panel = select({QStringLiteral("back"), QStringLiteral("front")});
    ASSERT_NE(panel, nullptr);

    // Opens the menu and clicks its single row. It waits until the menu has closed, because the
    // second call has to open it again. A failed ASSERT leaves this function, not the test.
    auto choose = [&] {
        LabelFontFamilyDropdown *picker = settings(panel)->familyPicker();
        QTest::mouseClick(picker->button()->button(), Qt::LeftButton);
        const QList<FontMenuRow *> rows = picker->shownRows();
        ASSERT_EQ(rows.size(), 1);
        QTest::mouseClick(rows.first(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([picker] { return !picker->button()->button()->isOpen(); }));
    };
    choose();
    // Stops the test before a font is dereferenced, should the choice not have been applied.
    ASSERT_NE(front->lvFontFamily(), nullptr);
    EXPECT_EQ(back->lvFontFamily()->fontFamily(), QStringLiteral("Sans"));
    // Loading the font takes place after the choice, so it is waited for instead of checked at
    // once.
    EXPECT_TRUE(QTest::qWaitFor([this] { return front->lvFontFamily()->loaded(); })) << "the canvas loads the font";
    EXPECT_EQ(settings(panel)->familyPicker()->button()->titleText(), QStringLiteral("Sans"));
    // The same row again: the family is now the one the texts have, so the choice clears the font
    // of both.
    choose();
    EXPECT_EQ(front->lvFontFamily(), nullptr);
    EXPECT_EQ(back->lvFontFamily(), nullptr);
    EXPECT_EQ(settings(panel)->familyPicker()->button()->titleText(), vlTr(QStringLiteral("default_font")));
    // Setting the family and going back to the default are one entry each.
    EXPECT_EQ(undoSteps(), 2);
}

TEST_F(TextPanelTest, TheSectionOfTheDateAndSerialPanelsShowsItsTitleAndTheShownTextsValues)
{
    // A size other than the default 20 shows that the box reads the selected text and not a
    // default.
    front->setFontSize(14);
    select({QStringLiteral("front")});
    // Builds the section alone, outside the text panel. Here it shows a title of its own, which
    // the text panel hides.
    auto *section = new EditTextSeting(20, false, view->inheritedWidget());
    section->resize(290, 600);
    section->show();
    ASSERT_NE(section->frame()->titleLabel(), nullptr);
    EXPECT_EQ(section->frame()->titleLabel()->text(), vlTr(QStringLiteral("text_set")));
    ASSERT_NE(section->sizeBox(), nullptr);
    EXPECT_EQ(section->sizeBox()->numberBox()->lineEdit()->text(), QStringLiteral("14.0"));
    // Below its title bar the section starts 20 px down and the font row 18 px further.
    const int expected = EditPanelFrame::titleHeight + 20 + EditTextSeting::rowGap;
    // The position is right only after the layout has run, so the check is repeated until then. It
    // is measured from the section itself, so where the section lies in the window does not
    // matter.
    EXPECT_TRUE(QTest::qWaitFor([&] { return section->familyPicker()->mapTo(section, QPoint()).y() == expected; }))
        << section->familyPicker()->mapTo(section, QPoint()).y();
}
