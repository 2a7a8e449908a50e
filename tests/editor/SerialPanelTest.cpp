// The serial number panel in a real editor view: the start value takes digits only and at most 18
// of them, an emptied start comes back without an undo entry (selected whole when the keyboard comes
// back from another program), the prefix and suffix write live and commit once, several elements
// take what is typed and the front-most one is shown, and the interval steps below zero.
#include "AnotherProgram.h"
#include "PanelViewFixture.h"

#include "LabelLocalizationsDelegate.h"
#include "design/BWTextField.h"
#include "label/LabelNumberBox.h"
#include "panels/EditSerialSeting.h"
#include "panels/EditTextFiled.h"
#include "panels/EditTextSeting.h"
#include "panels/SerialNumberView.h"
#include "views/nodes/CvSerialNode.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>

namespace {

// With serialIndex 0 no interval is added, so a fresh node's text is its start as given, leading
// zeros included.
std::shared_ptr<CvSerialNode> serial(const char *key, double x, const char *start)
{
    return std::make_shared<CvSerialNode>(
        CvSerialNode::Options{.text = {.node = {.canvas = {.key = QString::fromLatin1(key), .offset = QPointF(x, 10)}},
                                       .fontSize = 10.0},
                              .interval = 1,
                              .serialIndex = 0,
                              .serial = QString::fromLatin1(start)});
}

class SerialPanelTest : public PanelViewFixture
{
protected:
    std::shared_ptr<CvSerialNode> back = serial("back", 0, "0007");
    std::shared_ptr<CvSerialNode> front = serial("front", 60, "0100");

    void SetUp() override
    {
        editor = std::make_unique<CorvanaController>(
            CorvanaSettings{.locale = QLocale(QLocale::English, QLocale::UnitedStates), .size = QSizeF(100, 60)});
        // Later elements are drawn over earlier ones, which makes front the one the panel reads
        // when both are selected.
        showView({back, front});
    }

    // Looks the field up anew at each call. A missing one is recorded with EXPECT, because ASSERT
    // cannot be used in a function that returns a value, and the caller gets null.
    QLineEdit *textEdit(const char *name) const
    {
        auto *found = fieldOf<EditTextFiled>(name);
        EXPECT_NE(found, nullptr) << name;
        return found ? found->field()->lineEdit() : nullptr;
    }
    QLineEdit *start() const { return textEdit("serialStart"); }
    // Clicks into the field and replaces its text, typed.
    void retype(QLineEdit *edit, const QString &text)
    {
        QTest::mouseClick(edit, Qt::LeftButton);
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(edit->hasFocus());
        edit->selectAll();
        // An empty text sends no keys, so it is this Backspace that empties the field when a test
        // passes QString().
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST_F(SerialPanelTest, TheStartTakesDigitsOnlyAndAtMostEighteen)
{
    selectOnly({"back"});
    // The letters, the space and both signs are refused as they are typed, which leaves 1, 2, 3
    // and 4.
    retype(start(), QStringLiteral("12ab -3+4"));
    EXPECT_EQ(start()->text(), QStringLiteral("1234"));
    EXPECT_EQ(back->serial(), QStringLiteral("1234")) << "written while typed";
    EXPECT_EQ(back->text(), QStringLiteral("1234"));

    const QString eighteen = QStringLiteral("123456789012345678");
    retype(start(), eighteen);
    // Eighteen digits always fit a signed 64-bit integer, whose largest value is about 9.22e18;
    // nineteen may not.
    QTest::keyClicks(start(), QStringLiteral("9"));
    EXPECT_EQ(start()->text(), eighteen) << "the 19th digit is refused";
    EXPECT_EQ(back->serial(), eighteen);
    leave();
    // Both retypings happen in one stay in the field, so leaving it makes a single entry.
    EXPECT_EQ(undoSteps(), 1);
}

TEST_F(SerialPanelTest, AnEmptiedStartComesBackWithoutAnEntry)
{
    selectOnly({"back"});
    retype(start(), QString());
    EXPECT_EQ(back->serial(), QStringLiteral("0007")) << "an empty start is never written";
    // Return alone does not bring the old start back; losing the keyboard does.
    QTest::keyClick(start(), Qt::Key_Return);
    EXPECT_EQ(start()->text(), QString()) << "the focused field keeps what is typed";
    leave();
    EXPECT_EQ(start()->text(), QStringLiteral("0007"));
    EXPECT_EQ(back->serial(), QStringLiteral("0007"));
    EXPECT_FALSE(editor->canUndo());

    // Emptied again while another program takes the keyboard: the start shown again in its place
    // comes back selected whole, so the digit typed next replaces it.
    retype(start(), QString());
    const std::unique_ptr<QWindow> elsewhere = anotherProgramTakesTheKeyboard();
    ASSERT_NE(elsewhere, nullptr);
    EXPECT_EQ(start()->text(), QStringLiteral("0007"));
    ASSERT_TRUE(backToWindow(view.get()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == start(); }));
    EXPECT_EQ(start()->selectedText(), QStringLiteral("0007"));
    // Without the selection the digit would join the old start, as in 00075.
    QTest::keyClicks(start(), QStringLiteral("5"));
    EXPECT_EQ(back->serial(), QStringLiteral("5"));
}

TEST_F(SerialPanelTest, ClearingThePrefixShowsAtOnceAndLeavingTakesOneEntry)
{
    // Set on the node itself, which leaves no undo entry, so the one counted at the end is the
    // panel's.
    back->setPrefix(QStringLiteral("No."));
    selectOnly({"back"});
    EXPECT_EQ(textEdit("serialPrefix")->text(), QStringLiteral("No."));
    retype(textEdit("serialPrefix"), QString());
    EXPECT_EQ(back->text(), QStringLiteral("0007"));
    // The node has already changed here, but the entry is made only when the field is left.
    EXPECT_FALSE(editor->canUndo());
    leave();
    EXPECT_EQ(undoSteps(), 1);
}

TEST_F(SerialPanelTest, TwoSelectedTakeWhatIsTypedAndTheFrontOneIsShown)
{
    // The keys are given against the drawing order, so this also shows that the order of selection
    // does not decide.
    selectOnly({"front", "back"});
    EXPECT_EQ(start()->text(), QStringLiteral("0100")) << "the element drawn last";
    retype(textEdit("serialSuffix"), QStringLiteral("-A"));
    leave();
    EXPECT_EQ(back->text(), QStringLiteral("0007-A"));
    EXPECT_EQ(front->text(), QStringLiteral("0100-A"));
}

TEST_F(SerialPanelTest, TheIntervalStepsBelowZero)
{
    selectOnly({"back"});
    auto *interval = fieldOf<EditNumberBoxBase>("serialInterval");
    ASSERT_NE(interval, nullptr);
    // Three steps of one take the interval from 1 through 0 and -1 to -2.
    for (int i = 0; i < 3; ++i)
        step(interval, "arrowDown");
    leave();
    EXPECT_EQ(back->interval(), -2);
    // Index 2 gives 7 + 2 * -2 = 3, padded to the four digits of the start.
    back->setSerialIndex(2);
    EXPECT_EQ(back->text(), QStringLiteral("0003"));
    EXPECT_EQ(undoSteps(), 1);
}

TEST_F(SerialPanelTest, AStoredStartIsShownAsItIsAndARunBeyond64BitsIsTheError)
{
    // Written past the field, whose digit filter would drop the letter and the dash.
    back->setSerial(QStringLiteral("A-12"));
    selectOnly({"back"});
    EXPECT_EQ(start()->text(), QStringLiteral("A-12"));

    retype(start(), QStringLiteral("999999999999999999"));
    type(fieldOf<EditNumberBoxBase>("serialInterval"), QStringLiteral("9000000000000000000"));
    leave();
    EXPECT_EQ(back->text(), QStringLiteral("999999999999999999"));
    // 999999999999999999 + 1 * 9000000000000000000 is about 1.0e19, above the signed 64-bit
    // maximum of about 9.22e18. At index 0 nothing was added, so the same interval did no harm.
    back->setSerialIndex(1);
    EXPECT_EQ(back->text(), QStringLiteral("序列号错误")) << "never a wrapped number";
}

TEST_F(SerialPanelTest, TheTextSettingsBelowWriteTheSerialNumber)
{
    selectOnly({"back"});
    auto *settings = shownPanel()->findChild<EditTextSeting *>();
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(settings->frame()->titleLabel(), nullptr);
    EXPECT_EQ(settings->frame()->titleLabel()->text(), QStringLiteral("Text settings"));
    type(settings->wordSpacingBox(), QStringLiteral("2"), true);
    leave();
    // The box called wordSpacingBox sets the node's letter spacing.
    EXPECT_EQ(back->textStyleLetterSpacing(), 2.0);
    EXPECT_EQ(undoSteps(), 1);
}
