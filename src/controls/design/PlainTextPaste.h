#pragma once
// The text edit every multi-line field of the program is made from: PlainTextPaste<QPlainTextEdit>
// or PlainTextPaste<QTextEdit>, never the Qt class alone (a test of the suite looks for one made
// otherwise).
//
// Qt 6.4's paste and drop into a QTextEdit or QPlainTextEdit read the first of the offered formats
// without looking whether there is one: an X11 clipboard that no program owns offers none, and
// Ctrl+V ended the program. They also read text offered as "text/markdown" first as Markdown, so
// "# Price *10*" arrived as "Price 10". Here a paste, a middle-click paste and a drop all insert
// the offered plain text as it stands, at the cursor over the selection, as one edit, as if typed
// (the field's filters see it like typing), and one step for Undo, apart from the typing before and
// after it; data without text changes nothing.

#include <QMimeData>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>

// The text a paste or a drop inserts: the data's plain text, empty when it offers none.
QString pastedPlainText(const QMimeData *source);

// The last entry of a paste's undo step, which does nothing itself: the document folds an insertion
// right after one made in a step into that step, so without it the typing that follows a paste
// would be undone with the paste.
class PasteStepEnd : public QAbstractUndoItem
{
public:
    void undo() override {}
    void redo() override {}
};

template <class TextEdit>
class PlainTextPaste : public TextEdit
{
public:
    using TextEdit::TextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override
    {
        return !pastedPlainText(source).isEmpty();
    }

    void insertFromMimeData(const QMimeData *source) override
    {
        const QString text = pastedPlainText(source);
        if (text.isEmpty())
            return;
        // A step of its own: the document would fold an insertion right after the typing into the
        // typing's step, and Undo would take both; its end keeps the typing after it out of it too.
        QTextCursor step = this->textCursor();
        step.beginEditBlock();
        this->insertPlainText(text);
        this->document()->appendUndoItem(new PasteStepEnd);
        step.endEditBlock();
        this->ensureCursorVisible();
    }
};
