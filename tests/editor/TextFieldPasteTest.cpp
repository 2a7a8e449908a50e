// Paste and drop into every kind of multi-line field through real key and drop events: the
// in-place field of a text node on the editor's canvas, the control kit's multi-line field and the
// text panel's content box as the editor builds it. Whatever the clipboard holds (no format at all,
// as an X11 clipboard that no program owns; Markdown offered first; only HTML; only an image; empty
// text) the program goes on, and exactly the offered plain text is inserted over the selection as
// one edit, which the node takes once and one undo takes back.

#include "PanelViewFixture.h"
#include "WaitFor.h"

#include "design/BWFocusNode.h"
#include "design/BWTextEditingController.h"
#include "design/BWTextField.h"
#include "design/BWTextFilters.h"
#include "panels/EditTextFiled.h"
#include "panels/TextView.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTextEdit>

#include <optional>
#include <vector>

namespace {

struct ClipboardState
{
    const char *name;
    std::function<QMimeData *()> make;
    // What a paste inserts; none: the paste changes nothing.
    std::optional<QString> inserted;
};

const QString markdown = QStringLiteral("# Price *10*");

// The first row is what an X11 clipboard without owner offers: the toolkit's own paste dies on it.
const ClipboardState clipboardStates[] = {
    {"no format", [] { return new QMimeData; }, std::nullopt},
    {"plain text with a line break",
     [] {
         auto *data = new QMimeData;
         data->setText(QStringLiteral("a\nb"));
         return data;
     },
     QStringLiteral("a\nb")},
    {"text/markdown first",
     [] {
         auto *data = new QMimeData;
         data->setData(QStringLiteral("text/markdown"), markdown.toUtf8());
         data->setText(markdown);
         return data;
     },
     markdown},
    {"HTML only",
     [] {
         auto *data = new QMimeData;
         data->setHtml(QStringLiteral("<b>10</b>"));
         return data;
     },
     std::nullopt},
    {"an image only",
     [] {
         auto *data = new QMimeData;
         QImage image(4, 4, QImage::Format_ARGB32);
         image.fill(Qt::red);
         data->setImageData(image);
         return data;
     },
     std::nullopt},
    {"empty text",
     [] {
         auto *data = new QMimeData;
         data->setText(QString());
         return data;
     },
     std::nullopt},
};

// The two Qt edits the fields are made of, seen alike.
struct MultiLineEdit
{
    QWidget *widget;
    QTextEdit *rich = qobject_cast<QTextEdit *>(widget);
    QPlainTextEdit *plain = qobject_cast<QPlainTextEdit *>(widget);

    QString text() const { return rich ? rich->toPlainText() : plain->toPlainText(); }
    QTextDocument *document() const { return rich ? rich->document() : plain->document(); }
    QWidget *viewport() const { return rich ? rich->viewport() : plain->viewport(); }
    QPoint endOfText() const
    {
        QTextCursor end(document());
        end.movePosition(QTextCursor::End);
        return (rich ? rich->cursorRect(end) : plain->cursorRect(end)).center();
    }
    std::unique_ptr<QSignalSpy> textChanges() const
    {
        return rich ? std::make_unique<QSignalSpy>(rich, &QTextEdit::textChanged)
                    : std::make_unique<QSignalSpy>(plain, &QPlainTextEdit::textChanged);
    }
};

// A field under test, open and holding the keyboard.
struct OpenField
{
    MultiLineEdit edit;
    // The text node's text, where the field edits one.
    std::function<QString()> nodeText;
};

// Types "Hello" over the field's text and selects "ell", as a user does.
void typeHelloAndSelectItsMiddle(QWidget *field)
{
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, QStringLiteral("Hello"));
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_Right);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(field, Qt::Key_Right, Qt::ShiftModifier);
}

// One way a user pastes into the field; `textOffered` says whether the clipboard holds text.
struct PasteWay
{
    std::string name;
    std::function<void(const MultiLineEdit &, bool textOffered)> paste;
};

// Right-click in the field and choose Paste with the keyboard: the entry is offered only when the
// clipboard holds text, else the menu is left with Escape.
void pasteFromContextMenu(const MultiLineEdit &edit, bool textOffered)
{
    const QPoint at = edit.endOfText();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, edit.viewport()->mapToGlobal(at));
    QApplication::sendEvent(edit.viewport(), &rightClick);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "the field's context menu shows";
    QAction *paste = menu->findChild<QAction *>(QStringLiteral("edit-paste"));
    ASSERT_NE(paste, nullptr);
    EXPECT_EQ(paste->isEnabled(), textOffered) << "Paste is offered only for text";
    if (paste->isEnabled()) {
        menu->setActiveAction(paste);
        QTest::keyClick(menu, Qt::Key_Return);
    } else {
        QTest::keyClick(menu, Qt::Key_Escape);
    }
    EXPECT_TRUE(waitFor([] { return QApplication::activePopupWidget() == nullptr; })) << "the menu closes";
    // The offscreen platform leaves no window active once the popup's own deactivation arrives,
    // where a desktop gives the activation back to the window the menu belongs to.
    QCoreApplication::processEvents();
    edit.widget->window()->activateWindow();
    EXPECT_TRUE(waitFor([&edit] { return edit.widget->hasFocus(); })) << "the field has the keyboard again";
}

void expectText(const OpenField &field, const QString &expected)
{
    EXPECT_EQ(field.edit.text().toStdString(), expected.toStdString());
    if (field.nodeText) {
        EXPECT_EQ(field.nodeText().toStdString(), expected.toStdString()) << "the text node's";
    }
}

struct TextFieldPasteTest : PanelViewFixture
{
    void SetUp() override
    {
        showView({std::make_shared<CvTextNode>(
            LvTextNode::Options{.node = {.canvas = {.key = QStringLiteral("t"), .offset = QPointF(30, 30)}},
                                .text = QStringLiteral("Hello")})});
    }

    QString nodeText() const { return nodeOf<CvTextNode>("t")->text(); }

    // Opens each kind of field in turn as a user does and hands it to `check`.
    void forEachField(const std::function<void(const OpenField &)> &check)
    {
        {
            SCOPED_TRACE("the in-place field");
            InfiniteCanvas *canvas = view->labelCanvas()->canvas();
            const QPoint onNode = editor->transform().map(nodeOf<CvTextNode>("t")->box().center()).toPoint();
            QWidget *field = startInlineEditing(canvas, onNode);
            ASSERT_NE(field, nullptr);
            check({MultiLineEdit{field}, [this] { return nodeText(); }});
            // A click on the label away from the text ends the editing.
            QTest::mouseClick(canvas, Qt::LeftButton, {}, editor->transform().map(QPointF(5, 160)).toPoint());
            ASSERT_TRUE(waitFor([canvas] { return canvas->inPlaceEditor() == nullptr; }));
        }
        {
            SCOPED_TRACE("the control kit's multi-line field");
            BWTextEditingController holder(QStringLiteral("Hello"));
            BWFocusNode focus;
            BWTextField field(&holder, &focus, {.maxLines = 3});
            field.resize(300, 80);
            field.show();
            QApplication::setActiveWindow(&field);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
            field.editor()->setFocus(Qt::MouseFocusReason);
            ASSERT_TRUE(waitFor([&focus] { return focus.hasFocus(); }));
            check({MultiLineEdit{field.editor()}, {}});
            EXPECT_EQ(holder.text(), MultiLineEdit{field.editor()}.text()) << "the holder keeps the field's text";
        }
        {
            SCOPED_TRACE("the text panel's content box");
            QApplication::setActiveWindow(view.get());
            ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
            selectOnly({"t"});
            auto *panel = qobject_cast<TextView *>(shownPanel());
            ASSERT_TRUE(panel && panel->contentField());
            EditTextFiled *content = panel->contentField();
            const MultiLineEdit edit{content->editor()};
            ASSERT_TRUE(edit.plain || edit.rich) << "the content box takes several lines";
            QTest::mouseClick(edit.viewport(), Qt::LeftButton, {}, edit.endOfText());
            ASSERT_TRUE(waitFor([content] { return content->hasFieldFocus(); }));
            check({edit, [this] { return nodeText(); }});
            leave();
        }
    }
};

} // namespace

TEST_F(TextFieldPasteTest, APasteInsertsExactlyTheClipboardsPlainTextOverTheSelectionAsOneEditOrNothing)
{
    const QList<QKeySequence> pasteKeys = QKeySequence::keyBindings(QKeySequence::Paste);
    ASSERT_TRUE(pasteKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_V)));
    ASSERT_TRUE(pasteKeys.contains(QKeySequence(Qt::SHIFT | Qt::Key_Insert))) << "the offscreen platform's keys";
    std::vector<PasteWay> ways;
    for (const QKeySequence &key : pasteKeys)
        ways.push_back({key.toString().toStdString(),
                        [key](const MultiLineEdit &edit, bool) { QTest::keySequence(edit.widget, key); }});
    ways.push_back({"the context menu's Paste", &pasteFromContextMenu});

    forEachField([&](const OpenField &field) {
        for (const ClipboardState &state : clipboardStates) {
            for (const PasteWay &way : ways) {
                SCOPED_TRACE(std::string(state.name) + ", " + way.name);
                typeHelloAndSelectItsMiddle(field.edit.widget);
                const auto changes = field.edit.textChanges();

                QGuiApplication::clipboard()->setMimeData(state.make());
                way.paste(field.edit, state.inserted.has_value());

                expectText(field, state.inserted ? QStringLiteral("H") + *state.inserted + QStringLiteral("o")
                                                 : QStringLiteral("Hello"));
                EXPECT_EQ(changes->count(), state.inserted ? 1 : 0) << "the edits the field reports";
                if (state.inserted) {
                    QTest::keyClick(field.edit.widget, Qt::Key_Z, Qt::ControlModifier);
                    expectText(field, QStringLiteral("Hello"));
                    EXPECT_EQ(changes->count(), 2) << "one undo takes the paste back";
                }
            }
        }
    });
}

// A drop from another program comes as the platform's data, as a paste does: the field refuses
// what holds no text and inserts the plain text of the rest where it is dropped.
TEST_F(TextFieldPasteTest, ADropTakesOnlyPlainTextAndInsertsItWhereDropped)
{
    forEachField([&](const OpenField &field) {
        for (const ClipboardState &state : clipboardStates) {
            SCOPED_TRACE(state.name);
            typeHelloAndSelectItsMiddle(field.edit.widget);
            const std::unique_ptr<QMimeData> data(state.make());
            const QPoint at = field.edit.endOfText();
            QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, {});
            QApplication::sendEvent(field.edit.viewport(), &enter);
            EXPECT_EQ(enter.isAccepted(), state.inserted.has_value()) << "the field takes the drag";
            if (enter.isAccepted()) {
                QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, {});
                QApplication::sendEvent(field.edit.viewport(), &drop);
            }
            expectText(field, QStringLiteral("Hello") + state.inserted.value_or(QString()));
        }
    });
}

// What the user pastes passes the field's filters as typing does: the kit's multi-line field with
// a length limit and an upper-case filter keeps the pasted text within both, and the limit cuts the
// paste, not the text after it.
TEST(TextFieldPasteRules, APasteIntoAFilteredFieldIsKeptAsTypingWouldBe)
{
    const struct
    {
        QString clipboard;
        QString kept;
    } cases[] = {
        {QStringLiteral("a\nb"), QStringLiteral("HA\nBO")},
        // Cut to what fits between the text before the selection and the text after it.
        {markdown, QStringLiteral("H# PRICO")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.clipboard.toStdString());
        BWTextEditingController holder;
        BWFocusNode focus;
        QStringList changes;
        BWTextField field(&holder, &focus,
                          {.maxLines = 3,
                           .maxLength = 8,
                           .inputFormatters = {std::make_shared<BWUpperCaseFormatter>()},
                           .onChanged = [&changes](const QString &text) { changes << text; }});
        field.show();
        field.editor()->setFocus(Qt::MouseFocusReason);
        typeHelloAndSelectItsMiddle(field.editor());
        changes.clear();

        QGuiApplication::clipboard()->setText(c.clipboard);
        QTest::keyClick(field.editor(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(holder.text(), c.kept);
        EXPECT_EQ(MultiLineEdit{field.editor()}.text(), c.kept);
        EXPECT_EQ(changes, QStringList{c.kept}) << "one change";
    }
}
