// Inline text editing through the label view offscreen: a double click opens the field over the
// text node with the whole text selected, typing writes the node, a click outside ends the editing
// with one undo step (none when nothing changed), and while editing the node has no handles and
// the canvas's own keys do nothing. Where the cursor goes when the text changes under the field.

#include "EditorCanvasFixture.h"
#include "WaitFor.h"
#include "views/nodes/CvTextEditingController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTextEdit>

#include <variant>

namespace {

struct InlineTextEditTest : EditorCanvasFixture
{
    QPoint onNode() const { return editor->transform().map(node->box().center()).toPoint(); }
    // Inside the label, well away from the node.
    QPoint outside() const { return editor->transform().map(QPointF(5, 110)).toPoint(); }
    QPointF leftHandle() const
    {
        const QRectF box = node->box();
        return editor->transform().map(QPointF(box.left(), box.center().y()));
    }

    QWidget *startEditing() { return startInlineEditing(canvas(), onNode()); }

    void clickOutside()
    {
        QTest::mouseClick(canvas(), Qt::LeftButton, {}, outside());
        QCoreApplication::processEvents(); // the undo snapshot is recorded after the event
    }

    // Undo steps in the history, counted by undoing them (the last one shows the node's text).
    int undoSteps(QString *oldest = nullptr)
    {
        int steps = 0;
        while (editor->undo())
            ++steps;
        if (oldest)
            *oldest = std::static_pointer_cast<CvTextNode>(editor->getNode(QStringLiteral("t")))->text();
        return steps;
    }
};

} // namespace

TEST_F(InlineTextEditTest, TypingReplacesTheSelectedTextAndAClickOutsideCommitsOneStepOnlyWhenChanged)
{
    QWidget *field = startEditing();
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(node->isEditing());
    EXPECT_EQ(editor->editingTextNode(), node);
    EXPECT_TRUE(editor->isSelected(QStringLiteral("t")));
    const QString recorded = editor->snapshotState();

    QTest::keyClicks(field, QStringLiteral("ab"));
    EXPECT_EQ(node->text(), QStringLiteral("ab")) << "the whole text was selected, and each key writes the node";
    QCoreApplication::processEvents();
    EXPECT_EQ(editor->snapshotState(), recorded) << "typing takes no undo step";

    clickOutside();
    EXPECT_FALSE(node->isEditing());
    EXPECT_EQ(editor->editingTextNode(), nullptr);
    EXPECT_TRUE(waitFor([this] { return canvas()->inPlaceEditor() == nullptr; })) << "the editor widget goes";
    EXPECT_EQ(node->text(), QStringLiteral("ab"));
    EXPECT_TRUE(editor->canUndo());

    ASSERT_NE(startEditing(), nullptr);
    clickOutside();
    EXPECT_FALSE(node->isEditing());

    QString before;
    EXPECT_EQ(undoSteps(&before), 1) << "the round without a change added no step";
    EXPECT_EQ(before, QStringLiteral("Hello"));
}

TEST_F(InlineTextEditTest, TheEditedNodeShowsNoHandles)
{
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, onNode());
    ASSERT_TRUE(editor->isSelected(QStringLiteral("t")));
    EXPECT_TRUE(std::holds_alternative<CanvasPointerRouter::HandleHit>(canvas()->router().frameHitAt(leftHandle())))
        << "a selected text has its side handles";

    ASSERT_NE(startEditing(), nullptr);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(canvas()->router().frameHitAt(leftHandle())));

    clickOutside();
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, onNode());
    EXPECT_TRUE(std::holds_alternative<CanvasPointerRouter::HandleHit>(canvas()->router().frameHitAt(leftHandle())))
        << "the handles are back once the editing ended";
}

TEST_F(InlineTextEditTest, DeleteWhileEditingEditsTheTextAndNeverRemovesTheNode)
{
    QWidget *field = startEditing();
    ASSERT_NE(field, nullptr);
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_Delete);
    EXPECT_EQ(node->text(), QStringLiteral("ello"));
    ASSERT_NE(editor->getNode(QStringLiteral("t")), nullptr);

    // Keys the canvas itself receives while the text is edited (its map is empty) remove nothing.
    EXPECT_TRUE(editor->keyboardShortcuts().empty());
    QTest::keyClick(canvas(), Qt::Key_Delete);
    QTest::keyClick(canvas(), Qt::Key_Backspace);
    ASSERT_NE(editor->getNode(QStringLiteral("t")), nullptr);
    EXPECT_EQ(node->text(), QStringLiteral("ello"));

    clickOutside();
    EXPECT_FALSE(editor->keyboardShortcuts().empty()) << "the canvas keys are back once the editing ended";
    editor->select(QStringLiteral("t"));
    QTest::keyClick(canvas(), Qt::Key_Delete);
    EXPECT_EQ(editor->getNode(QStringLiteral("t")), nullptr);
}

TEST_F(InlineTextEditTest, TheFieldLiesOverTheNodeWithRoomForACursorOfTwoScreenPixelsAtEveryZoom)
{
    editor->setTransform(QTransform(4, 0, 0, 4, -20, -20));
    QWidget *field = startEditing();
    ASSERT_NE(field, nullptr);
    EXPECT_DOUBLE_EQ(node->cursorWidth(), 0.5);
    const QRectF box = node->box();
    const QRectF expected = editor->transform().mapRect(QRectF(box.topLeft(), QSizeF(box.width() + 1.5, box.height())));
    EXPECT_EQ(field->geometry(), expected.toAlignedRect());

    editor->setTransform(QTransform(2, 0, 0, 2, 10, 10));
    EXPECT_DOUBLE_EQ(node->cursorWidth(), 1.0);
    const QRectF zoomedOut = editor->transform().mapRect(QRectF(box.topLeft(), QSizeF(box.width() + 2, box.height())));
    EXPECT_EQ(field->geometry(), zoomedOut.toAlignedRect()) << "the field follows the zoom";
}

TEST_F(InlineTextEditTest, TheFieldLaysTheTextOutAsWideAsTheNodeWithItsLetterSpacing)
{
    for (const double spacing : {0.0, 8.0}) {
        SCOPED_TRACE("letter spacing " + std::to_string(spacing));
        node->setTextStyleLetterSpacing(spacing);
        node->setBold(true);
        editor->buildNodes();
        editor->setTransform(QTransform(3, 0, 0, 3, -20, -20));
        auto *field = qobject_cast<QTextEdit *>(startEditing());
        ASSERT_NE(field, nullptr);
        const double nodeWidth = node->textPainter()->longestLine() * 3;
        EXPECT_NEAR(field->document()->idealWidth(), nodeWidth, nodeWidth * 0.05);
        clickOutside();
    }
}

// As the panel's field: a word of twenty thousand letters is broken anywhere, which takes time in
// step with its length, where breaking it at word boundaries takes time with the square of it.
TEST_F(InlineTextEditTest, AWordOfTwentyThousandLettersIsWrappedAnywhereInTheField)
{
    node->setText(QString(20'000, u'A'));
    editor->buildNodes();
    // The word runs far past the label: pressed near its start.
    const QPointF start(node->box().left() + 5, node->box().center().y());
    auto *field = qobject_cast<QTextEdit *>(startInlineEditing(canvas(), editor->transform().map(start).toPoint()));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->toPlainText(), node->text());
    EXPECT_EQ(field->wordWrapMode(), QTextOption::WrapAnywhere);
    QTest::keyClick(field, Qt::Key_Space);
    QTest::keyClicks(field, QStringLiteral("two words"));
    EXPECT_EQ(node->text(), QStringLiteral(" two words")) << "the selected word was typed over";
    EXPECT_EQ(field->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    clickOutside();
}

TEST(CvTextNodeEditingTest, OnlyALiveTextNodeGetsAFieldAndADisposedOneCannotStartEditing)
{
    auto node = std::make_shared<CvTextNode>(LvTextNode::Options{.text = QStringLiteral("x")});
    EXPECT_DOUBLE_EQ(node->cursorWidth(), 2.0) << "without a canvas the cursor is two units wide";
    EXPECT_EQ(CvInlineTextField::create(std::make_shared<LvTextNode>(LvTextNode::Options{}), nullptr), nullptr)
        << "the engine's text node is not edited in place";

    node->dispose();
    EXPECT_EQ(node->textController(), nullptr);
    EXPECT_EQ(node->textFocusNode(), nullptr);
    node->startDoubleTapEdit();
    EXPECT_FALSE(node->isEditing());
    EXPECT_EQ(CvInlineTextField::create(node, nullptr), nullptr);
}

TEST_F(InlineTextEditTest, ARightPressIsRememberedAndOutsideTheEditedNodeEndsTheEditingToo)
{
    ASSERT_NE(startEditing(), nullptr);
    EXPECT_FALSE(editor->isRightPressed());
    QTest::mouseClick(canvas(), Qt::RightButton, {}, outside());
    EXPECT_TRUE(editor->isRightPressed());
    EXPECT_FALSE(node->isEditing());
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, outside());
    EXPECT_FALSE(editor->isRightPressed());
}

TEST_F(InlineTextEditTest, ALabelImageTakenWhileEditingShowsTheText)
{
    ASSERT_NE(startEditing(), nullptr);
    const QByteArray whileEditing =
        editor->screenshotToImage(InfiniteCanvasController::LabelImage::Print).value(QStringLiteral("bg_white"));
    clickOutside();
    const QByteArray afterwards =
        editor->screenshotToImage(InfiniteCanvasController::LabelImage::Print).value(QStringLiteral("bg_white"));
    ASSERT_FALSE(afterwards.isEmpty());
    EXPECT_EQ(whileEditing, afterwards);

    editor->clear();
    const QByteArray empty =
        editor->screenshotToImage(InfiniteCanvasController::LabelImage::Print).value(QStringLiteral("bg_white"));
    EXPECT_NE(afterwards, empty) << "the image shows the text";
}

// A text changed under the field: the cursor keeps its place in front of or behind the replaced
// stretch.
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
