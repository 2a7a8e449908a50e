/*
 * Drives text fields with key strokes and pastes, and checks that the editor on screen and the
 * controller holding the text agree, along with what the callbacks report. An edit passes the
 * input formatters and the length bound before the controller keeps it; a text set on the
 * controller goes the other way, into the editor. The number formatter is also called on its own,
 * with the values before and after an edit. Each field takes its controller and focus node by
 * pointer, so both are declared before it and outlive it.
 */
#include "design/BWFocusNode.h"
#include "design/BWInputFormatter.h"
#include "design/BWTextEditingController.h"
#include "design/BWTextField.h"
#include "design/BWTextFilters.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

TEST(NumInputFormatterTest, KeepsTheTextANumber)
{
    // An edit that breaks the number gives back the value before it, caret included: "12" to "12a"
    // stays "12" with the caret at 2. Emptying the text is allowed. A lone "." is completed
    // instead of refused, and the added zero moves the caret from 1 to 2.
    const struct
    {
        BWEditValue before;
        BWEditValue after;
        BWEditValue kept;
    } cases[] = {
        {BWEditValue::collapsed({}, 0), BWEditValue::collapsed(QStringLiteral("."), 1),
         BWEditValue::collapsed(QStringLiteral("0."), 2)},
        {BWEditValue::collapsed(QStringLiteral("12"), 2), BWEditValue::collapsed(QStringLiteral("12a"), 3),
         BWEditValue::collapsed(QStringLiteral("12"), 2)},
        {BWEditValue::collapsed(QStringLiteral("12"), 1), BWEditValue::collapsed({}, 0), BWEditValue::collapsed({}, 0)},
        {BWEditValue::collapsed({}, 0), BWEditValue::collapsed(QStringLiteral("-"), 1), BWEditValue::collapsed({}, 0)},
        {BWEditValue::collapsed(QStringLiteral("1"), 1), BWEditValue::collapsed(QStringLiteral("1,5"), 3),
         BWEditValue::collapsed(QStringLiteral("1"), 1)},
        {BWEditValue::collapsed(QStringLiteral("-1"), 2), BWEditValue::collapsed(QStringLiteral("-1.5"), 4),
         BWEditValue::collapsed(QStringLiteral("-1.5"), 4)},
        // A range selection does not survive an edit.
        {BWEditValue{QStringLiteral("123"), 0, 3}, BWEditValue{QStringLiteral("4"), 0, 1},
         BWEditValue::collapsed(QStringLiteral("4"), 1)},
    };
    BWNumInputFormatter formatter;
    for (const auto &c : cases)
        EXPECT_EQ(formatter.formatEditUpdate(c.before, c.after), c.kept) << c.after.text.toStdString();
}

TEST(TextFieldTest, TypedTextPassesTheFiltersIntoTheHolder)
{
    BWTextEditingController holder;
    BWFocusNode focus;
    QStringList changes;
    BWTextFieldOptions options;
    options.inputFormatters << std::make_shared<BWNumInputFormatter>();
    // Collects every report, so that a refused key shows as a missing entry and a corrected one
    // with its corrected text.
    options.onChanged = [&](const QString &text) { changes << text; };
    BWTextField field(&holder, &focus, options);
    field.show();

    QTest::keyClicks(field.lineEdit(), QStringLiteral("."));
    EXPECT_EQ(field.lineEdit()->text(), QStringLiteral("0."));
    EXPECT_EQ(field.lineEdit()->cursorPosition(), 2);
    // Two keys but one report: "5" makes "0.5", while "x" is refused and leaves the text, and so
    // the list of changes, as it was.
    QTest::keyClicks(field.lineEdit(), QStringLiteral("5x"));
    EXPECT_EQ(holder.text(), QStringLiteral("0.5"));
    EXPECT_EQ(field.lineEdit()->text(), QStringLiteral("0.5"));
    EXPECT_EQ(changes, QStringList({QStringLiteral("0."), QStringLiteral("0.5")}));

    // The other direction: a text set on the holder replaces what the editor shows. Backspace then
    // has to leave "4", which also shows that the caret went behind the new text.
    holder.setText(QStringLiteral("42"));
    EXPECT_EQ(field.lineEdit()->text(), QStringLiteral("42"));
    QTest::keyClick(field.lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(holder.text(), QStringLiteral("4"));
}

TEST(TextFieldTest, MaxLengthAndSubmit)
{
    BWTextEditingController holder;
    BWFocusNode focus;
    QString submitted;
    BWTextFieldOptions options;
    options.maxLength = 5;
    options.onSubmitted = [&](const QString &text) { submitted = text; };
    BWTextField field(&holder, &focus, options);
    field.show();
    // Seven keys against a bound of five: "f" and "g" are dropped, and Return submits the text
    // that was kept.
    QTest::keyClicks(field.lineEdit(), QStringLiteral("abcdefg"));
    EXPECT_EQ(holder.text(), QStringLiteral("abcde"));
    QTest::keyClick(field.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(submitted, QStringLiteral("abcde"));
}

// A bound keeps whole characters of a paste, at the caret or over a selection (the text around the
// selection stays), in a field with a bound of its own and in one that names none.
TEST(TextFieldTest, ABoundKeepsWholeCharactersOfAPasteAtTheCaretOrOverASelection)
{
    // One character to the reader but two UTF-16 units in a QString, so a bound counted in units
    // can fall between its halves.
    const QString emoji = QStringLiteral("\U0001F600");
    const int unnamed = BWTextField::oneLineMaxLength;
    // One unit short of the bound a one-line field has when its options name none: the emoji needs
    // two units, so it must be left out whole.
    const QString nearlyFull(unnamed - 1, u'a');
    const struct
    {
        const char *name;
        std::optional<int> maxLength;
        QString text;
        // Equal start and end stand for a plain caret. A selection gives its room back to the
        // paste: with 1 to 4 of "abcde" selected, "a" and "e" stay, three units are free, "VWX"
        // goes in and the caret ends at 1 + 3 = 4.
        int selectionStart;
        int selectionEnd;
        QString pasted;
        QString kept;
        int caret;
    } cases[] = {
        {"an emoji across the bound", 5, QStringLiteral("abc"), 3, 3, QStringLiteral("d") + emoji,
         QStringLiteral("abcd"), 4},
        {"a letter with its mark across the bound", 5, QStringLiteral("abc"), 3, 3, QStringLiteral("de\u0301"),
         QStringLiteral("abcd"), 4},
        {"a full field all selected", 5, QStringLiteral("abcde"), 0, 5, QStringLiteral("vwxyz12"),
         QStringLiteral("vwxyz"), 5},
        {"a full field's middle selected", 5, QStringLiteral("abcde"), 1, 4, QStringLiteral("VWXYZ"),
         QStringLiteral("aVWXe"), 4},
        {"no bound named, an emoji across the line edit's", std::nullopt, nearlyFull, unnamed - 1, unnamed - 1, emoji,
         nearlyFull, unnamed - 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        BWTextEditingController holder(c.text);
        BWFocusNode focus;
        BWTextField field(&holder, &focus, {.maxLength = c.maxLength});
        field.show();
        field.lineEdit()->setFocus(Qt::MouseFocusReason);
        // QLineEdit takes a start and a length, not an end; a length of zero just places the
        // caret.
        field.lineEdit()->setSelection(c.selectionStart, c.selectionEnd - c.selectionStart);
        QGuiApplication::clipboard()->setText(c.pasted);
        QTest::keyClick(field.lineEdit(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(holder.text(), c.kept);
        EXPECT_EQ(field.lineEdit()->text(), c.kept);
        EXPECT_EQ(field.lineEdit()->cursorPosition(), c.caret);
    }
}

TEST(TextFieldTest, MultiLineFieldFiltersToo)
{
    BWTextEditingController holder(QStringLiteral("line"));
    BWFocusNode focus;
    BWTextFieldOptions options;
    // More than one line makes the field use a QPlainTextEdit in place of a line edit, which the
    // cast below relies on.
    options.maxLines = 3;
    options.maxLength = 8;
    BWTextField field(&holder, &focus, options);
    field.show();
    auto *edit = qobject_cast<QPlainTextEdit *>(field.editor());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("line"));
    // The caret has to be behind "line" for the keys to append. " two" then fills the bound, 4 + 4
    // = 8, and the keys of " three" are dropped.
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, QStringLiteral(" two three"));
    EXPECT_EQ(holder.text(), QStringLiteral("line two"));
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("line two"));
}
