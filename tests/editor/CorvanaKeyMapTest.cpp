// The editor's keys through the label view offscreen: the arrows act on the release and on each
// repeat with one undo step for the whole move, modifiers must match exactly (Ctrl with "+" is zoom
// in with or without the Shift that types it, and Ctrl+Shift with the main minus zooms out), the keypad's minus and plus are keys of their own,
// the file keys reach the host, and while a text is edited inline the canvas has no key at all.
// In the whole editor inside a tab strip, no key loses what is typed: a document key leaves the
// keyboard where it was and an unfinished entry as typed (also when the popup or window it opens
// closes), the strip's keys apply the value being typed and end an in-place edit first, a tool bar
// button leaves the keys with the canvas, a tab clicked takes the keys, Undo in a box undoes its
// last edit (a paste and the typing after it are steps of their own), and the tool bars show the
// document's state after an undo, a tab switch and a copy in another tab. Another program taking
// the keyboard applies the number typed to its own element, whatever the user does on coming back;
// a number applied as typed comes back as typed with the caret at its end, one the program changed
// selected whole. Undo, the button or Ctrl+Z in a box, takes back the number typed and nothing more.
#include "AnotherProgram.h"
#include "EditorCanvasFixture.h"
#include "FakeCorvanaHost.h"

#include "components/LabelButton.h"
#include "config/CorvanaConfig.h"
#include "design/dialog/BWDialogHelper.h"
#include "fluent/FluentNumberBox.h"
#include "fluent/FluentTabView.h"
#include "fluent/TabCell.h"
#include "fluent/TabStripButton.h"
#include "label/LabelDropdownNumberBox.h"
#include "label/LabelNumberBox.h"
#include "panels/EditTextFiled.h"
#include "panels/TextView.h"
#include "views/CorvanaView.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <functional>
#include <optional>

namespace {

// Two fixtures drive the label editor with synthetic keys and then read back its model. The first
// sends events straight to the canvas, so its tests show what each shortcut does there. The second
// puts the whole view in a tab strip and sends keys to whichever widget holds the focus, so a key
// that moves the keyboard by mistake changes where the next character lands. Its one test runs a
// table of cases, each on a freshly built window: set the focus, type, run the case's keys, check.
// The strip's callbacks and the fake host record what they are asked for.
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
        // Built by hand because the auto-repeat flag has to be set, which tells a repeat's release
        // from the real one. The text is empty, so only the key code and the modifiers can match a
        // shortcut.
        QKeyEvent event(type, code, modifiers, QString(), repeat);
        QApplication::sendEvent(canvas(), &event);
        QCoreApplication::processEvents();
    }
    void hold(int code, Qt::KeyboardModifiers modifiers, int repeats)
    {
        key(QEvent::KeyPress, code, modifiers);
        // Ends on a press, with the key still down: the caller sends the final release itself.
        // With 3 repeats that is one plain press followed by three pairs of release and press, all
        // of the pairs flagged as repeats.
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

    // Counting uses the steps up: the document is back at its start afterwards, which is why
    // callers compare x() with the first position right after this.
    int undoSteps() { return undoAllSteps(*editor); }
};

} // namespace

TEST_F(CorvanaKeyMapTest, RightMovesOnTheReleaseOneMillimetreWithOneUndoStep)
{
    editor->select(QStringLiteral("t"));
    key(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    // Pressing only arms the move. If the press moved as well, a single tap would go two steps, to
    // 36 instead of 33.
    EXPECT_DOUBLE_EQ(x(), 30) << "the press alone moves nothing";
    EXPECT_FALSE(editor->canUndo());

    key(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
    // A plain arrow moves 3 label units. The X box in the later tests shows 11.0 for an offset of
    // 33, so 3 units are one millimetre.
    EXPECT_DOUBLE_EQ(x(), 33);
    EXPECT_EQ(undoSteps(), 1);
    EXPECT_DOUBLE_EQ(x(), 30);
}

TEST_F(CorvanaKeyMapTest, HeldCtrlArrowMovesAFineStepPerRepeatAndOnceMoreOnTheRelease)
{
    editor->select(QStringLiteral("t"));
    // The fine step is 0.15 units. Three repeats give 30 + 3 * 0.15 = 30.45, and the real release
    // adds one more for 30.6. The first press adds nothing, or the sum here would already be 30.6.
    hold(Qt::Key_Right, Qt::ControlModifier, 3);
    EXPECT_NEAR(x(), 30.45, 1e-9);
    EXPECT_FALSE(editor->canUndo()) << "repeats record nothing";
    key(QEvent::KeyRelease, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_NEAR(x(), 30.6, 1e-9);
    // The position changed four times, yet one undo has to bring it all back. The step is recorded
    // at the release, so canUndo() is still false while the key is held.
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
    // A factor of 1.0 means the combination must leave the scale alone. Qt reports the key after
    // Shift has been applied, so the main plus arrives as Key_Plus with Shift and the shifted
    // minus as Key_Underscore, while Key_Equal together with Shift matches no shortcut.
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
        // Each case is measured against the scale just before it, because the zoom carries over
        // from one case to the next: 0.9 followed by 1.1 leaves 0.99 of the start, not 1.
        const double before = editor->getScale();
        tap(c.key, c.modifiers);
        EXPECT_NEAR(editor->getScale() / before, c.factor, 1e-9) << c.name;
    }
    // Zooming in before each of the two keys makes the comparison tell. If neither key did
    // anything, the second reading would be 1.1 times the first, and if only one worked they would
    // differ as well.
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
    // The moves and undos below need a step to take back. 33 is the moved position and 30 the one
    // before it, so each expectation shows whether the key before it acted.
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
    // The fake host stands in for both delegates, so all file operations end in one list of calls.
    editor->setDelegates(&host, &host);
    editor->setBodyContext(&body);
    const std::pair<Qt::Key, const char *> keys[] = {{Qt::Key_N, "onPressedNewLabel"},
                                                     {Qt::Key_O, "onPressedOpenLabel"},
                                                     {Qt::Key_S, "onPressedSave"},
                                                     {Qt::Key_P, "onPressedPrint"}};
    QList<HostCall> expected;
    for (const auto &[code, operation] : keys) {
        tap(code, Qt::ControlModifier);
        // The argument is wrapped as a QObject pointer, not a QWidget pointer, because the type
        // held in the variant takes part in the comparison.
        expected.append({QString::fromLatin1(operation), {QVariant::fromValue(static_cast<QObject *>(&body))}});
    }
    // Comparing the whole list checks the order too, and that no key reached the host twice or
    // called a second operation.
    EXPECT_EQ(host.calls(), expected);
}

TEST_F(CorvanaKeyMapTest, StyleKeysFollowTheFrontMostTextAndTurnKeyTurns)
{
    // The text in front starts bold and struck through while "t" is plain, so the two disagree and
    // the result shows which of them decided. Had "t" decided, the first Ctrl+B would have made
    // both bold.
    auto back = std::make_shared<CvTextNode>(
        LvTextNode::Options{.node = {.canvas = {.key = QStringLiteral("b"), .offset = QPointF(10, 10)}},
                            .text = QStringLiteral("Back"),
                            .decoration = NodeTextDecoration::Through,
                            .bold = true});
    editor->addAll({back}, false);
    // z-order: "t", then "b" in front.
    editor->select(QStringLiteral("t"));
    // The second select() adds to the selection and does not replace it: the keys below change
    // both texts.
    editor->select(QStringLiteral("b"));
    tap(Qt::Key_B, Qt::ControlModifier);
    EXPECT_FALSE(node->bold());
    EXPECT_FALSE(back->bold()) << "the front-most was bold: both become plain";
    // Now the front-most text is plain, so the same key turns both bold. The new value is the
    // opposite of the front one's and goes to all selected texts, rather than each text being
    // flipped by itself.
    tap(Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(node->bold() && back->bold());
    tap(Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(node->decoration(), NodeTextDecoration::Underline) << "a strike-through in front underlines all";
    EXPECT_EQ(back->decoration(), NodeTextDecoration::Underline);
    // Only an underline in front is switched off by Ctrl+U. A strike-through counts as not
    // underlined, so the presses go from strike-through to underline to none.
    tap(Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(back->decoration(), NodeTextDecoration::None);
    tap(Qt::Key_I, Qt::ControlModifier);
    EXPECT_TRUE(node->italic() && back->italic());

    // 270 is the last quarter before a full circle, so the turn has to wrap round and come out as
    // 0, not 360. The selection is cut down to "t" first, so the key acts on this text alone.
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
    // The same node object is expected, not merely one with the key "t": a removal followed by an
    // undo would put a new object in its place.
    EXPECT_EQ(editor->getNode(QStringLiteral("t")), node) << "Delete does not remove the edited node";
    EXPECT_DOUBLE_EQ(x(), 30);
    EXPECT_EQ(editor->selectionLength(), 1);
}

namespace {

// The editor with the text "t" ("Hello" at 30, 30) in the first of two tabs of a tab strip, as the
// application shows it. The strip's answers record what the editor held when they came.
struct EditorInTabsTest : ::testing::Test
{
    FakeCorvanaHost host;
    // Built from the host, so the host has to be declared above it: members are initialised in the
    // order of their declaration.
    CorvanaConfig config{host, host};
    std::unique_ptr<CorvanaController> editor = std::make_unique<CorvanaController>(CorvanaSettings{.size = QSizeF(60, 40)});
    std::shared_ptr<CvTextNode> node = std::make_shared<CvTextNode>(
        LvTextNode::Options{.node = {.canvas = {.key = QStringLiteral("t"), .offset = QPointF(30, 30)}},
                            .text = QStringLiteral("Hello")});
    // The label of the second tab, when a case puts one there.
    std::unique_ptr<CorvanaController> other;
    // Another program's window, when a case gives it the keyboard.
    std::unique_ptr<QWindow> elsewhere;
    std::unique_ptr<FluentTabView> tabs;
    // A QPointer, since the strip is handed this widget as a tab's body: the pointer turns null by
    // itself once the widget is deleted with its window.
    QPointer<CorvanaView> view;

    struct Answer
    {
        // In label units, as the text's offset gives it, and not in the millimetres the X box
        // shows. It is 0 when "t" is no longer in the document.
        double x = 0;
        // The document differs from the one first shown, so closing asks whether to save it.
        bool changed = false;
        // Whether the in-place edit was still open at the moment the strip called, which shows if
        // it was ended before or only after the call.
        bool editingInPlace = false;
    };
    // The document as the tab first showed it.
    QString shownFirst;
    // Empty until the strip asks to close the first tab. The callback only takes a record and
    // closes nothing, so the window stays up for the checks.
    std::optional<Answer> closed;
    std::optional<int> shown;
    // The editor as it was when the strip announced the tab to show, before that tab came to the
    // front.
    std::optional<Answer> atShow;

    Answer now() const
    {
        const CanvasNodePtr t = editor->getNode(QStringLiteral("t"));
        // Comparing the exported text with the one kept at the start needs no undo step, so a
        // value that is applied but not yet recorded already counts as a change.
        return {t ? t->offset().x() : 0, editor->exportJson() != shownFirst, editor->editingTextNode() != nullptr};
    }

    void SetUp() override
    {
        editor->addAll({node}, false);
        // Called once "t" is in place, so the cases start with nothing to undo and their step
        // counts hold only what the keys did. The exported text is taken after it and before the
        // view exists, so whatever the view's boxes apply counts as a change.
        editor->initNodesStack();
        shownFirst = editor->exportJson();
        // The strip is told of a tab clicked or keyed; the host shows it.
        tabs = std::make_unique<FluentTabView>(FluentTabViewOptions{.onChanged = [this](int index) {
            // The record comes before setTabs(). Switching hides the editor, and a box left that
            // way may apply its value; recorded afterwards, a value applied too late would look as
            // if it had been in time.
            shown = index;
            atShow = now();
            tabs->setTabs(tabs->tabs(), index);
        }});
        view = new CorvanaView(*editor, config);
        tabs->setTabs({FluentTab{.text = QStringLiteral("Label"), .onClosed = [this] { closed = now(); }, .body = view.data()},
                       FluentTab{.text = QStringLiteral("Other"), .body = new QWidget}},
                      0);
        tabs->resize(1200, 740);
        // The popups the cases open are shown and dismissed through this service, so it has to be
        // tied to the window before a case runs.
        BWOverlayService::install(tabs.get(), {});
        tabs->show();
        QApplication::setActiveWindow(tabs.get());
        // Without an active window QApplication::focusWidget() is null, and the typing helpers
        // send their keys to that widget.
        ASSERT_TRUE(QTest::qWaitForWindowActive(tabs.get()));
        // The boxes the cases type into show the selected text's values. The events are processed
        // afterwards so that the panels have followed the selection before a case looks for them.
        editor->select(QStringLiteral("t"));
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        // The order matters: the views in the strip work on the controllers, so the window goes
        // before either controller. Resetting an empty pointer does nothing, so a case that used
        // no second label or other program needs no special path.
        elsewhere.reset();
        tabs.reset();
        other.reset();
        editor.reset();
    }

    EditTextFiled *textBox() const
    {
        // Looked up at each call, not kept, and null while there is no such panel; the table's
        // runner waits on that before it sets the focus.
        auto *panel = view->findChild<TextView *>(QStringLiteral("TextView"));
        return panel ? panel->contentField() : nullptr;
    }
    QLineEdit *xBox() const
    {
        auto *box = view->findChild<LabelNumberBox *>(QStringLiteral("xBox"));
        return box ? box->numberBox()->lineEdit() : nullptr;
    }
    // The edit tool bar's font size box.
    QLineEdit *fontSizeBox() const
    {
        auto *box = view->findChild<LabelDropdownNumberBox *>(QStringLiteral("EditToolBarFontSize"));
        return box ? box->numberBox()->lineEdit() : nullptr;
    }
    // The editor's tab hidden behind the other and shown again, as a click on each tab does.
    void showOtherTabAndBack()
    {
        tabs->setTabs(tabs->tabs(), 1);
        // Handling the events between the two switches lets the editor really be hidden and its
        // box be left. Two switches in a row could otherwise come to no change at all.
        QCoreApplication::processEvents();
        tabs->setTabs(tabs->tabs(), 0);
        QCoreApplication::processEvents();
    }
    // A click on the tab at `index` of the strip.
    void clickTab(int index)
    {
        QTest::mouseClick(tabs->cell(index), Qt::LeftButton, {}, QPoint(20, 20));
        QCoreApplication::processEvents();
    }
    // What the host opens for a key, as the print preview does: a popup over the window that takes
    // the keyboard, with a field of its own that the user clicks into.
    static void openPopupAndClickItsField()
    {
        auto *page = new QWidget;
        auto *field = new QLineEdit(page);
        page->setFixedSize(300, 200);
        // The name given here is the one closePopup() dismisses by, so the two have to stay the
        // same.
        BWDialogHelper::showCenterDialog<QVariant>(page, false, QStringLiteral("window"));
        QCoreApplication::processEvents();
        QTest::mouseClick(field, Qt::LeftButton);
        QCoreApplication::processEvents();
        // Shows that the keyboard did leave the editor. Otherwise a case could pass because the
        // box had never lost the focus.
        EXPECT_TRUE(field->hasFocus());
    }
    // Its close button.
    static void closePopup()
    {
        BWOverlayService::instance()->dismiss(QStringLiteral("window"));
        QCoreApplication::processEvents();
    }
    void toAnotherProgram()
    {
        // Kept in the fixture so that the other window lives on after this call; TearDown()
        // removes it.
        elsewhere = anotherProgramTakesTheKeyboard();
        ASSERT_NE(elsewhere, nullptr);
    }
    void backToTheWindow() const { ASSERT_TRUE(backToWindow(tabs.get())); }
    // Back to the window without a click: the keyboard goes back into `box`.
    void backInto(QLineEdit *box) const
    {
        backToTheWindow();
        // The focus returns through events after the window is active again, so it is waited for.
        // Typing at once could reach another widget or none.
        ASSERT_TRUE(QTest::qWaitFor([box] { return QApplication::focusWidget() == box; }));
    }
    // "Top", a text right above "t" and as far from the label's left edge, is added, and `typed`
    // is typed over the whole number in the X box of "t".
    void typeForTextUnderAnother(const QString &typed) const
    {
        // Both texts sit at 30, so the X box shows the same number for either, and a change of
        // selection alone does not change it. If the typed 12 went to the wrong text, "Top" would
        // move to 36 and "t" would stay.
        auto above = std::make_shared<CvTextNode>(
            LvTextNode::Options{.node = {.canvas = {.key = QStringLiteral("a"), .offset = QPointF(30, 2)}},
                                .text = QStringLiteral("Top")});
        editor->addAll({above}, false);
        QCoreApplication::processEvents();
        // The texts must not overlap, or a click on the centre of "Top" could pick "t" instead.
        ASSERT_FALSE(above->box().intersects(node->box()));
        // Adding a text must leave the keyboard in the X box and "t" selected, since the number is
        // meant for "t".
        ASSERT_EQ(QApplication::focusWidget(), xBox());
        xBox()->selectAll();
        typeText(typed);
    }
    // "t" moved right by the arrow, one step, then `typed` typed over the whole number in its X box.
    void typeAfterAMove(const QString &typed) const
    {
        // Goes to the widget with the focus, so the canvas has to hold it when this is called; the
        // cases that use it start there. The move leaves one recorded step under the number typed
        // next.
        key(Qt::Key_Right);
        ASSERT_DOUBLE_EQ(node->offset().x(), 33);
        xBox()->setFocus(Qt::MouseFocusReason);
        xBox()->selectAll();
        // No Return follows, so the entry is still open when the caller undoes. With "2" the text
        // would stand at 2 * 3 = 6, well away from both 33 and 30.
        typeText(typed);
    }
    // After Undo: the number typed taken back, "t" where the move left it, and that step still to undo.
    void expectTheMoveAloneLeft() const
    {
        // The node is fetched by its key, since an undo puts a new object in place of the one the
        // fixture holds.
        EXPECT_DOUBLE_EQ(editor->getNode(QStringLiteral("t"))->offset().x(), 33) << "as before the number typed";
        EXPECT_EQ(xBox()->text(), QStringLiteral("11.0"));
        // One step means that the number left none behind and that the undo did not reach past it.
        // Two would mean the number is still recorded, none that the move went with it.
        EXPECT_EQ(undoAllSteps(*editor), 1) << "the move kept";
        EXPECT_DOUBLE_EQ(editor->getNode(QStringLiteral("t"))->offset().x(), 30);
    }
    // After a click on "Top": "t" at `x`, "Top" where it was and selected.
    void expectOnlyTheTextTypedForMoved(double x) const
    {
        EXPECT_DOUBLE_EQ(node->offset().x(), x) << "the text the number was typed for moved";
        EXPECT_DOUBLE_EQ(editor->getNode(QStringLiteral("a"))->offset().x(), 30) << "the other stays";
        EXPECT_EQ(editor->selected().keys(), QStringList{QStringLiteral("a")}) << "and is selected";
    }
    // A click on the canvas at a point of the label.
    void clickCanvasAt(QPointF labelPoint) const
    {
        // Label coordinates go through the editor's transform, so the click lands on the same spot
        // of the label at whatever zoom and scroll position is in force.
        QTest::mouseClick(canvas(), Qt::LeftButton, {}, editor->transform().map(labelPoint).toPoint());
        QCoreApplication::processEvents();
    }
    LabelButton *button(const char *name) const { return view->findChild<LabelButton *>(QString::fromLatin1(name)); }
    InfiniteCanvas *canvas() const { return view->labelCanvas()->canvas(); }

    // As the keyboard delivers them: to whichever widget holds the focus.
    static void typeText(const QString &text)
    {
        // The focus is asked for again at each character. If one of them moved the keyboard, the
        // rest would go to the new widget, just as with a user typing, and the text checked at the
        // end would show it.
        for (const QChar c : text) {
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
            QCoreApplication::processEvents();
        }
    }
    static void key(Qt::Key code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Unlike the helper of the same name in the first fixture, this does not aim at the
        // canvas: a shortcut has to work from whichever box is being typed in.
        QTest::keyClick(QApplication::focusWidget(), code, modifiers);
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST_F(EditorInTabsTest, NoKeyLosesWhatIsTypedOrTheSelectionsKeys)
{
    // Which widget holds the keyboard before the case types. The number boxes start with their
    // value selected whole, the text box with the caret at its end.
    enum class Start { textBox, xBox, fontSizeBox, inPlace, canvas };
    struct Case
    {
        const char *name;
        Start start;
        // Typed by the runner before `keys` is called; empty when the case does all its typing
        // itself.
        QString typed;
        std::function<void(EditorInTabsTest &)> keys;
        std::function<void(EditorInTabsTest &)> check;
    };
    const auto keys = [](std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> list) {
        // Copied into a vector because the storage behind an initializer list is gone once this
        // call returns, while the lambda runs much later.
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> pressed(list);
        return [pressed](EditorInTabsTest &) {
            for (const auto &[code, modifiers] : pressed)
                key(code, modifiers);
        };
    };
    // Worked out once, as every case builds its label with the same settings. At 3 units to the
    // millimetre it is 36, against the 30 where "t" starts.
    const double twelveMm = 12 * editor->templateScale();
    const Case cases[] = {
        {"zoom, then typing on in the text box", Start::textBox, QStringLiteral("AB"),
         [](EditorInTabsTest &t) {
             // Ctrl with the equal key is handled while the text box has the keyboard. "CD" then
             // shows that neither the focus nor the caret moved: elsewhere in the box the letters
             // would not follow "AB".
             const double scale = t.editor->getScale();
             key(Qt::Key_Equal, Qt::ControlModifier);
             EXPECT_NEAR(t.editor->getScale() / scale, 1.1, 1e-9) << "the zoom changes";
             typeText(QStringLiteral("CD"));
         },
         [](EditorInTabsTest &t) {
             EXPECT_EQ(t.node->text(), QStringLiteral("HelloABCD"));
             EXPECT_EQ(QApplication::focusWidget(), t.textBox()->editor()) << "the keyboard stays in the box";
         }},
        {"Ctrl+W with a value typed in the X box", Start::xBox, QStringLiteral("12"), keys({{Qt::Key_W, Qt::ControlModifier}}),
         [twelveMm](EditorInTabsTest &t) {
             // The record was made inside the close callback, so a value applied only after it
             // would show here as 30.
             ASSERT_TRUE(t.closed);
             EXPECT_DOUBLE_EQ(t.closed->x, twelveMm) << "the value applied before the tab is asked to close";
             EXPECT_TRUE(t.closed->changed) << "so the tab asks whether to save it";
         }},
        {"Ctrl+F4 with a value typed in the X box", Start::xBox, QStringLiteral("12"), keys({{Qt::Key_F4, Qt::ControlModifier}}),
         [twelveMm](EditorInTabsTest &t) {
             ASSERT_TRUE(t.closed);
             EXPECT_DOUBLE_EQ(t.closed->x, twelveMm);
         }},
        {"Ctrl+2 with a value typed in the X box", Start::xBox, QStringLiteral("12"), keys({{Qt::Key_2, Qt::ControlModifier}}),
         [twelveMm](EditorInTabsTest &t) {
             ASSERT_EQ(t.shown, std::optional<int>(1));
             EXPECT_DOUBLE_EQ(t.atShow->x, twelveMm);
         }},
        {"Ctrl+2 in the in-place field", Start::inPlace, QStringLiteral("Z"), keys({{Qt::Key_2, Qt::ControlModifier}}),
         [](EditorInTabsTest &t) {
             // `atShow` was taken before the switch, so it tells an edit ended by the key from one
             // that ended only because its tab was hidden.
             ASSERT_EQ(t.shown, std::optional<int>(1));
             EXPECT_FALSE(t.atShow->editingInPlace) << "the in-place edit ended first";
             EXPECT_EQ(t.canvas()->inPlaceEditor(), nullptr);
         }},
        {"Ctrl+W in the in-place field", Start::inPlace, QStringLiteral("Z"), keys({{Qt::Key_W, Qt::ControlModifier}}),
         [](EditorInTabsTest &t) {
             ASSERT_TRUE(t.closed);
             EXPECT_FALSE(t.closed->editingInPlace);
             EXPECT_EQ(t.editor->editingTextNode(), nullptr);
         }},
        {"Delete after a tool bar button", Start::canvas, QString(),
         [](EditorInTabsTest &t) {
             // The click turns bold on, which proves that the button worked. The Delete after it
             // goes to the widget with the focus; if the button had taken that, the text would
             // still be there.
             auto *bold = t.view->findChild<LabelButton *>(QStringLiteral("ic_style_bold"));
             ASSERT_NE(bold, nullptr);
             QTest::mouseClick(bold->surface(), Qt::LeftButton);
             QCoreApplication::processEvents();
             ASSERT_TRUE(t.node->bold());
             key(Qt::Key_Delete);
         },
         [](EditorInTabsTest &t) { EXPECT_EQ(t.editor->getNode(QStringLiteral("t")), nullptr) << "Delete removed the text"; }},
        {"Ctrl+Z in the text box after typing and a paste", Start::textBox, QStringLiteral("AB"),
         [](EditorInTabsTest &) {
             // The text stands at "HelloABXY" before the undo. If typing and paste shared a step,
             // Ctrl+Z would give "Hello" and not "HelloAB".
             QApplication::clipboard()->setText(QStringLiteral("XY"));
             key(Qt::Key_V, Qt::ControlModifier);
             key(Qt::Key_Z, Qt::ControlModifier);
         },
         [](EditorInTabsTest &t) {
             EXPECT_EQ(t.textBox()->text(), QStringLiteral("HelloAB")) << "the paste undone, nothing more";
             EXPECT_EQ(t.node->text(), QStringLiteral("HelloAB"));
         }},
        {"Ctrl+Z in the text box after a paste and typing", Start::textBox, QStringLiteral("AB"),
         [](EditorInTabsTest &) {
             // The other way round: "HelloABXCD" has to lose "CD" only. A paste that ran together
             // with the letters after it would leave "HelloAB".
             QApplication::clipboard()->setText(QStringLiteral("X"));
             key(Qt::Key_V, Qt::ControlModifier);
             typeText(QStringLiteral("CD"));
             key(Qt::Key_Z, Qt::ControlModifier);
         },
         [](EditorInTabsTest &t) {
             EXPECT_EQ(t.textBox()->text(), QStringLiteral("HelloABX")) << "the typing undone, the paste kept";
             EXPECT_EQ(t.node->text(), QStringLiteral("HelloABX"));
         }},
        {"zoom in an emptied X box, then typing", Start::xBox, QString(),
         [](EditorInTabsTest &t) {
             // The runner selected the whole number, so one Backspace empties the box.
             key(Qt::Key_Backspace);
             const double scale = t.editor->getScale();
             key(Qt::Key_Equal, Qt::ControlModifier);
             EXPECT_NEAR(t.editor->getScale() / scale, 1.1, 1e-9) << "the zoom changes";
             // An empty box has no value to apply and must not be filled with the old one. A
             // number put back would mix with the "2" typed next, and the text would not end at 2
             // * 3 = 6.
             EXPECT_EQ(t.xBox()->text(), QString()) << "the box is left empty";
             typeText(QStringLiteral("2"));
             key(Qt::Key_Return);
         },
         [](EditorInTabsTest &t) {
             EXPECT_EQ(QApplication::focusWidget(), t.xBox()) << "the keyboard stays in the box";
             EXPECT_DOUBLE_EQ(t.node->offset().x(), 2 * t.editor->templateScale()) << "at the 2 mm typed";
         }},
        {"zoom in the font size box with a size too small, then typing", Start::fontSizeBox, QStringLiteral("1"),
         [](EditorInTabsTest &t) {
             key(Qt::Key_Minus, Qt::ControlModifier);
             // 1 is below the least size of 3, so the key must leave it as an unfinished entry.
             // The "2" then makes 12; had the box been raised to 3 with the caret behind it, the
             // result would be 32.
             EXPECT_EQ(t.fontSizeBox()->text(), QStringLiteral("1")) << "neither raised to 3 nor applied";
             EXPECT_EQ(t.fontSizeBox()->cursorPosition(), 1);
             EXPECT_DOUBLE_EQ(t.node->fontSize(), 20);
             typeText(QStringLiteral("2"));
             key(Qt::Key_Return);
         },
         [](EditorInTabsTest &t) {
             EXPECT_EQ(QApplication::focusWidget(), t.fontSizeBox());
             EXPECT_DOUBLE_EQ(t.node->fontSize(), 12);
         }},
        {"zoom in the X box with a whole value, then typing", Start::xBox, QStringLiteral("12"),
         [](EditorInTabsTest &) {
             // Here the entry is valid, so the key applies it: "t" goes to 36. The box keeps "12"
             // and is not rewritten as "12.0", so the "3" makes "123", which is not applied yet as
             // no Return follows.
             key(Qt::Key_Equal, Qt::ControlModifier);
             typeText(QStringLiteral("3"));
         },
         [twelveMm](EditorInTabsTest &t) {
             EXPECT_DOUBLE_EQ(t.node->offset().x(), twelveMm) << "the whole value applied with the key";
             EXPECT_EQ(t.xBox()->text(), QStringLiteral("123")) << "and the typing goes on as typed";
         }},
        {"Undo of an italic set with the tool bar button the pointer rests on", Start::canvas, QString(),
         [](EditorInTabsTest &t) {
             QWidget *italic = t.button("ic_style_italic")->surface();
             // Puts the pointer on the button first, as the case is about a button that is hovered
             // while its state changes under it. The undo is done by key so that the pointer need
             // not move.
             QTest::mouseMove(italic);
             QTest::mouseClick(italic, Qt::LeftButton);
             QCoreApplication::processEvents();
             ASSERT_TRUE(t.node->italic());
             key(Qt::Key_Z, Qt::ControlModifier);
         },
         [](EditorInTabsTest &t) {
             const auto shown = std::dynamic_pointer_cast<CvTextNode>(t.editor->getNode(QStringLiteral("t")));
             ASSERT_TRUE(shown && !shown->italic());
             LabelButton *italic = t.button("ic_style_italic");
             ASSERT_TRUE(italic->hovered()) << "the pointer still rests on it";
             EXPECT_EQ(italic->shownIcon(), italic->options().icon) << "the plain picture, not the selected one";
             // A pixel near the corner lies outside the icon's picture, so it shows the button's
             // background; white there means that neither the hover nor the old state left a fill.
             const QImage look = italic->surface()->grab().toImage();
             EXPECT_EQ(look.pixel(1, 1), QColor(Qt::white).rgb()) << "and no fill that would look on";
         }},
        {"Undo after a step recorded while the tab was not shown", Start::xBox, QStringLiteral("12"),
         [](EditorInTabsTest &t) {
             key(Qt::Key_Return);
             // Return applies the number but leaves it open for more typing. The undo step comes
             // when the box is left, here by hiding the tab, so the tool bar has to catch up with
             // a change made while it was out of sight.
             ASSERT_FALSE(t.editor->canUndo()) << "a value applied, recorded when the box is left";
             t.showOtherTabAndBack();
         },
         [](EditorInTabsTest &t) {
             ASSERT_TRUE(t.editor->canUndo());
             ASSERT_NE(t.button("tbar_undo"), nullptr);
             EXPECT_FALSE(t.button("tbar_undo")->options().disabled) << "Undo shows as it works";
         }},
        {"Ctrl+P in the font size box with a size too small, the preview closed, then typing", Start::fontSizeBox,
         QStringLiteral("1"),
         [](EditorInTabsTest &t) {
             key(Qt::Key_P, Qt::ControlModifier);
             ASSERT_FALSE(t.host.requests().isEmpty());
             EXPECT_EQ(t.host.requests().last().operation, QStringLiteral("onPressedPrint"));
             // The fake host only records the request, so the case opens the popup itself.
             openPopupAndClickItsField();
             EXPECT_EQ(t.fontSizeBox()->text(), QStringLiteral("1")) << "neither raised to 3 nor applied";
             EXPECT_DOUBLE_EQ(t.node->fontSize(), 20);
             closePopup();
             // Dismissing the popup has to restore the box, its text and its caret. Typing "6"
             // then gives 16; an entry selected whole would give 6, and one raised to 3 would give
             // 36.
             EXPECT_EQ(QApplication::focusWidget(), t.fontSizeBox()) << "the keyboard back in the box";
             EXPECT_EQ(t.fontSizeBox()->text(), QStringLiteral("1"));
             EXPECT_EQ(t.fontSizeBox()->cursorPosition(), 1);
             typeText(QStringLiteral("6"));
             key(Qt::Key_Return);
         },
         [](EditorInTabsTest &t) { EXPECT_DOUBLE_EQ(t.node->fontSize(), 16); }},
        {"Ctrl+O in an emptied X box, the window it opens closed, then typing", Start::xBox, QString(),
         [](EditorInTabsTest &t) {
             key(Qt::Key_Backspace);
             key(Qt::Key_O, Qt::ControlModifier);
             ASSERT_FALSE(t.host.requests().isEmpty());
             EXPECT_EQ(t.host.requests().last().operation, QStringLiteral("onPressedOpenLabel"));
             // A window of its own this time: it takes the keyboard by becoming the active one.
             QWidget window;
             window.resize(300, 200);
             window.show();
             QApplication::setActiveWindow(&window);
             ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
             // Losing the keyboard to a window of the same program does not finish the entry. If
             // the old number were written back, the "3" typed later would not stand alone, and
             // the text would not end at 3 * 3 = 9.
             EXPECT_EQ(t.xBox()->text(), QString()) << "left empty, not rewritten";
             window.close();
             QApplication::setActiveWindow(t.tabs.get());
             ASSERT_TRUE(QTest::qWaitForWindowActive(t.tabs.get()));
             ASSERT_TRUE(QTest::qWaitFor([&t] { return QApplication::focusWidget() == t.xBox(); }))
                 << "the keyboard back in the box";
             EXPECT_EQ(t.xBox()->text(), QString());
             typeText(QStringLiteral("3"));
             key(Qt::Key_Return);
         },
         [](EditorInTabsTest &t) {
             EXPECT_EQ(t.xBox()->text(), QStringLiteral("3.0"));
             EXPECT_DOUBLE_EQ(t.node->offset().x(), 3 * t.editor->templateScale()) << "at the 3 mm typed";
         }},
        {"Ctrl+S and Ctrl+Z after a move and a click on each tab", Start::canvas, QString(),
         [](EditorInTabsTest &t) {
             key(Qt::Key_Right);
             ASSERT_DOUBLE_EQ(t.node->offset().x(), 33);
             // The strip is clicked, so it could keep the keyboard for itself. Both shortcuts
             // below go to the widget with the focus and work only if the tab shown last has taken
             // it back.
             t.clickTab(1);
             ASSERT_EQ(t.tabs->currentIndex(), 1);
             t.clickTab(0);
             ASSERT_EQ(t.tabs->currentIndex(), 0);
             key(Qt::Key_S, Qt::ControlModifier);
             key(Qt::Key_Z, Qt::ControlModifier);
         },
         [](EditorInTabsTest &t) {
             ASSERT_FALSE(t.host.requests().isEmpty());
             EXPECT_EQ(t.host.requests().last().operation, QStringLiteral("onPressedSave")) << "the shown tab saves";
             EXPECT_DOUBLE_EQ(t.editor->getNode(QStringLiteral("t"))->offset().x(), 30) << "and undoes";
         }},
        {"Paste in another tab after a copy", Start::canvas, QString(),
         [](EditorInTabsTest &t) {
             // A second label sharing the clipboard, its bars built while nothing was copied.
             t.other = std::make_unique<CorvanaController>(
                 CorvanaSettings{.copyNodes = t.editor->clipboard(), .size = QSizeF(60, 40)});
             QList<FluentTab> list = t.tabs->tabs();
             list[1].body = new CorvanaView(*t.other, t.config);
             t.tabs->setTabs(list, 0);
             // Shown once before the copy, so that its Paste button is known to be disabled. The
             // copy then happens while this view is hidden, and the button has to be right when
             // the tab is shown again.
             t.clickTab(1);
             QPointer<CorvanaView> second = qobject_cast<CorvanaView *>(t.tabs->tabs().at(1).body.data());
             ASSERT_TRUE(second && second->isVisible());
             auto *paste = second->findChild<LabelButton *>(QStringLiteral("tbar_paste"));
             ASSERT_TRUE(paste && paste->options().disabled) << "nothing copied yet";
             t.clickTab(0);
             key(Qt::Key_C, Qt::ControlModifier);
             ASSERT_TRUE(t.editor->hasCopy());
             t.clickTab(1);
         },
         [](EditorInTabsTest &t) {
             auto *second = qobject_cast<CorvanaView *>(t.tabs->tabs().at(1).body.data());
             ASSERT_TRUE(second && second->isVisible());
             auto *paste = second->findChild<LabelButton *>(QStringLiteral("tbar_paste"));
             ASSERT_NE(paste, nullptr);
             EXPECT_FALSE(paste->options().disabled) << "Paste shows as Ctrl+V works";
             key(Qt::Key_V, Qt::ControlModifier);
             EXPECT_EQ(t.other->nodes().size(), 1) << "and Ctrl+V pastes there";
         }},
        {"12 typed in the X box, another program, the tab's close", Start::xBox, QStringLiteral("12"),
         [](EditorInTabsTest &t) {
             t.toAnotherProgram();
             // Clicked without making the window active first: this click is itself the way back,
             // so the number has to be applied already when the strip asks to close.
             QTest::mouseClick(t.tabs->cell(0)->closeButton(), Qt::LeftButton);
             QCoreApplication::processEvents();
         },
         [twelveMm](EditorInTabsTest &t) {
             ASSERT_TRUE(t.closed);
             EXPECT_DOUBLE_EQ(t.closed->x, twelveMm) << "applied before the tab is asked to close";
             EXPECT_TRUE(t.closed->changed) << "so the tab asks whether to save it";
         }},
        {"12 typed in the X box, another program, Save", Start::xBox, QStringLiteral("12"),
         [](EditorInTabsTest &t) {
             t.toAnotherProgram();
             // Read while the other program still has the keyboard, so the value is applied on
             // leaving and not on coming back. The Save click after the return must not change it
             // again.
             EXPECT_DOUBLE_EQ(t.node->offset().x(), 12 * t.editor->templateScale()) << "applied as the keyboard went";
             t.backToTheWindow();
             QTest::mouseClick(t.button("tbar_save")->surface(), Qt::LeftButton);
             QCoreApplication::processEvents();
         },
         [twelveMm](EditorInTabsTest &t) {
             ASSERT_FALSE(t.host.requests().isEmpty());
             EXPECT_EQ(t.host.requests().last().operation, QStringLiteral("onPressedSave"));
             EXPECT_DOUBLE_EQ(t.node->offset().x(), twelveMm);
         }},
        {"12 typed in the X box, another program, Print", Start::xBox, QStringLiteral("12"),
         [](EditorInTabsTest &t) {
             t.toAnotherProgram();
             // The click comes before the window is active again, the opposite order to the Save
             // case; the number must be in the label either way.
             QTest::mouseClick(t.button("tbar_print")->surface(), Qt::LeftButton);
             QCoreApplication::processEvents();
             t.backToTheWindow();
         },
         [twelveMm](EditorInTabsTest &t) {
             ASSERT_FALSE(t.host.requests().isEmpty());
             EXPECT_EQ(t.host.requests().last().operation, QStringLiteral("onPressedPrint"));
             EXPECT_DOUBLE_EQ(t.node->offset().x(), twelveMm);
         }},
        {"12 typed in the X box of one text, another program, a click on another text at the same place across",
         Start::xBox, QString(),
         [](EditorInTabsTest &t) {
             t.typeForTextUnderAnother(QStringLiteral("12"));
             t.toAnotherProgram();
             // This click changes the selection to "Top" while the window is still inactive. The
             // 12 belongs to "t" and was applied as the keyboard left, so the new selection must
             // not receive it.
             t.clickCanvasAt(t.editor->getNode(QStringLiteral("a"))->box().center());
             t.backToTheWindow();
         },
         [twelveMm](EditorInTabsTest &t) { t.expectOnlyTheTextTypedForMoved(twelveMm); }},
        {"12 typed in the X box of one text, a window of the program over it, a click on another text", Start::xBox,
         QString(),
         [](EditorInTabsTest &t) {
             t.typeForTextUnderAnother(QStringLiteral("12"));
             QWidget window;
             window.resize(300, 200);
             window.show();
             QApplication::setActiveWindow(&window);
             ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
             // Unlike with another program, the entry stays open while a window of this one is in
             // front. The click that follows changes the selection, so the number has to be
             // applied to "t" before "Top" becomes the selected text.
             EXPECT_EQ(t.xBox()->text(), QStringLiteral("12")) << "held as typed";
             t.clickCanvasAt(t.editor->getNode(QStringLiteral("a"))->box().center());
             window.close();
             t.backToTheWindow();
         },
         [twelveMm](EditorInTabsTest &t) { t.expectOnlyTheTextTypedForMoved(twelveMm); }},
        {"12 typed in the X box, another program, a click on the empty canvas", Start::xBox, QStringLiteral("12"),
         [](EditorInTabsTest &t) {
             t.toAnotherProgram();
             // A spot near the label's corner, away from "t" at 30, 30. The selection ends up
             // empty, and the number must still have gone to the text that was selected when it
             // was typed.
             t.clickCanvasAt(QPointF(2, 2));
             t.backToTheWindow();
         },
         [twelveMm](EditorInTabsTest &t) {
             EXPECT_DOUBLE_EQ(t.node->offset().x(), twelveMm);
             EXPECT_TRUE(t.editor->selected().keys().isEmpty());
         }},
        {"an emptied X box, the tab shown clicked, then typing", Start::xBox, QString(),
         [](EditorInTabsTest &t) {
             key(Qt::Key_Backspace);
             t.clickTab(0);
             ASSERT_EQ(QApplication::focusWidget(), t.xBox()) << "the keyboard back in the box";
             // An empty entry gives no number, so leaving the box puts back the one in force. It
             // is selected whole so that the "3" replaces it and is not added to it.
             EXPECT_EQ(t.xBox()->selectedText(), t.xBox()->text()) << "the number it did not type selected whole";
             typeText(QStringLiteral("3"));
             key(Qt::Key_Return);
         },
         [](EditorInTabsTest &t) {
             EXPECT_EQ(t.xBox()->text(), QStringLiteral("3.0"));
             EXPECT_DOUBLE_EQ(t.node->offset().x(), 3 * t.editor->templateScale()) << "at the 3 mm typed";
         }},
        {"an emptied X box, another tab clicked and this one again, then typing", Start::xBox, QString(),
         [](EditorInTabsTest &t) {
             key(Qt::Key_Backspace);
             // The same as the case before, but the editor is really hidden in between; the box
             // has to get the keyboard back and again let the "3" replace what it shows.
             t.clickTab(1);
             t.clickTab(0);
             ASSERT_EQ(QApplication::focusWidget(), t.xBox());
             typeText(QStringLiteral("3"));
             key(Qt::Key_Return);
         },
         [](EditorInTabsTest &t) { EXPECT_DOUBLE_EQ(t.node->offset().x(), 3 * t.editor->templateScale()); }},
        {"12 typed in the X box, another program, back, then typing", Start::xBox, QStringLiteral("12"),
         [](EditorInTabsTest &t) {
             t.toAnotherProgram();
             t.backInto(t.xBox());
             // The box must come back as "12" with the caret behind it. Rewritten as "12.0" it
             // would not read "124" after the "4", and selected whole it would become just 4.
             typeText(QStringLiteral("4"));
             key(Qt::Key_Return);
         },
         [](EditorInTabsTest &t) {
             EXPECT_EQ(t.xBox()->text(), QStringLiteral("124.0")) << "the number applied as typed, typed on";
             EXPECT_DOUBLE_EQ(t.node->offset().x(), 124 * t.editor->templateScale());
         }},
        {"1. typed in the X box, another program, back, then typing", Start::xBox, QStringLiteral("1."),
         [](EditorInTabsTest &t) {
             t.toAnotherProgram();
             // "1." reads as 1, so "t" goes to 3. The text is kept with its point, so the "5"
             // completes it to 1.5, which is 4.5 units.
             EXPECT_DOUBLE_EQ(t.node->offset().x(), t.editor->templateScale()) << "1 applied as the keyboard went";
             t.backInto(t.xBox());
             EXPECT_EQ(t.xBox()->text(), QStringLiteral("1.")) << "back as typed";
             EXPECT_FALSE(t.xBox()->hasSelectedText());
             EXPECT_EQ(t.xBox()->cursorPosition(), 2) << "the caret at its end";
             typeText(QStringLiteral("5"));
             key(Qt::Key_Return);
         },
         [](EditorInTabsTest &t) { EXPECT_DOUBLE_EQ(t.node->offset().x(), 1.5 * t.editor->templateScale()); }},
        {"a font size too small typed, another program, back, then typing", Start::fontSizeBox, QStringLiteral("1"),
         [](EditorInTabsTest &t) {
             t.toAnotherProgram();
             // Another program applies even an entry out of range, brought up to 3. The box then
             // holds a number the user did not type, hence the selection: "6" replaces it and
             // gives 6, where a caret at the end would give 36.
             EXPECT_DOUBLE_EQ(t.node->fontSize(), 3) << "raised to the least size as the keyboard went";
             t.backInto(t.fontSizeBox());
             EXPECT_EQ(t.fontSizeBox()->selectedText(), t.fontSizeBox()->text())
                 << "the number it did not type selected whole";
             typeText(QStringLiteral("6"));
             key(Qt::Key_Return);
         },
         [](EditorInTabsTest &t) { EXPECT_DOUBLE_EQ(t.node->fontSize(), 6); }},
        {"2 typed in the X box after a move, the Undo button", Start::canvas, QString(),
         [](EditorInTabsTest &t) {
             t.typeAfterAMove(QStringLiteral("2"));
             // The click takes place with the "2" still open in the box. Undo has to drop that
             // entry and stop there, before the recorded move.
             QTest::mouseClick(t.button("tbar_undo")->surface(), Qt::LeftButton);
             QCoreApplication::processEvents();
         },
         [](EditorInTabsTest &t) { t.expectTheMoveAloneLeft(); }},
        {"2 typed in the X box after a move, another program, back, Ctrl+Z", Start::canvas, QString(),
         [](EditorInTabsTest &t) {
             t.typeAfterAMove(QStringLiteral("2"));
             t.toAnotherProgram();
             t.backInto(t.xBox());
             // By now the "2" is applied, since another program had the keyboard. Ctrl+Z in the
             // box must take it back in the label too, not just in the box's text.
             key(Qt::Key_Z, Qt::ControlModifier);
         },
         [](EditorInTabsTest &t) {
             EXPECT_EQ(QApplication::focusWidget(), t.xBox()) << "the keyboard stays in the box";
             t.expectTheMoveAloneLeft();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already called SetUp() for the test, so each round, the first
        // included, takes the window down before building its own. The framework's own TearDown()
        // at the end clears away the last one.
        TearDown();
        // The members' initial values are made once per test, not per round, so the controller and
        // its text are built again here, before SetUp() uses them.
        editor = std::make_unique<CorvanaController>(CorvanaSettings{.size = QSizeF(60, 40)});
        node = std::make_shared<CvTextNode>(LvTextNode::Options{
            .node = {.canvas = {.key = QStringLiteral("t"), .offset = QPointF(30, 30)}}, .text = QStringLiteral("Hello")});
        // Emptied so that an answer from an earlier case cannot satisfy a check in this one.
        closed.reset();
        shown.reset();
        atShow.reset();
        SetUp();
        QWidget *keyboard = nullptr;
        switch (c.start) {
        case Start::textBox:
            // The text panel may come up a little after the selection, so it is waited for before
            // its editor is used.
            ASSERT_TRUE(QTest::qWaitFor([this] { return textBox() && textBox()->isVisible(); }));
            keyboard = textBox()->editor();
            keyboard->setFocus(Qt::MouseFocusReason);
            // Moves the caret behind "Hello", so that the typed letters are added at the end.
            key(Qt::Key_End, Qt::ControlModifier);
            break;
        case Start::xBox:
        case Start::fontSizeBox:
            keyboard = c.start == Start::xBox ? xBox() : fontSizeBox();
            keyboard->setFocus(Qt::MouseFocusReason);
            // With everything selected, the first character typed replaces the number: "12" gives
            // 12 and is not added to the 10.0 shown.
            static_cast<QLineEdit *>(keyboard)->selectAll();
            break;
        case Start::inPlace: {
            // The centre of the text in canvas coordinates, so that the in-place edit opens on "t"
            // itself.
            const QPointF at = editor->transform().map(node->box().center());
            keyboard = startInlineEditing(canvas(), at.toPoint());
            ASSERT_NE(keyboard, nullptr);
            break;
        }
        case Start::canvas:
            keyboard = canvas();
            keyboard->setFocus(Qt::MouseFocusReason);
            break;
        }
        // Typing goes to the focused widget, so nothing is sent until the intended one really has
        // the keyboard.
        ASSERT_TRUE(QTest::qWaitFor([keyboard] { return keyboard->hasFocus(); }));
        typeText(c.typed);
        c.keys(*this);
        c.check(*this);
    }
}
