#include "LongRunWrap.h"

#include <QPlainTextEdit>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextEdit>

namespace LongRunWrap {

namespace {

template <class Edit>
void wrapFor(Edit &edit, const QString &text)
{
    const QTextOption::WrapMode mode = modeFor(text);
    if (edit.wordWrapMode() != mode)
        edit.setWordWrapMode(mode);
}

template <class Edit>
void keepEdit(Edit &edit)
{
    // The document tells of a change before it lays the change out.
    QObject::connect(edit.document(), &QTextDocument::contentsChange, &edit,
                     [&edit] { wrapFor(edit, edit.document()->toPlainText()); });
    wrapFor(edit, edit.document()->toPlainText());
}

} // namespace

QTextOption::WrapMode modeFor(const QString &text)
{
    if (text.size() <= longestWordWrappedRun)
        return QTextOption::WrapAtWordBoundaryOrAnywhere;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype runStart = 0;
    for (qsizetype at = breaks.toNextBoundary(); at != -1; at = breaks.toNextBoundary()) {
        if (at - runStart > longestWordWrappedRun)
            return QTextOption::WrapAnywhere;
        runStart = at;
    }
    return QTextOption::WrapAtWordBoundaryOrAnywhere;
}

void keep(QTextEdit &edit)
{
    keepEdit(edit);
}

void keep(QPlainTextEdit &edit)
{
    keepEdit(edit);
}

void setPlainText(QPlainTextEdit &edit, const QString &text)
{
    // The old text is laid out again when the mode changes: a long run of it only ever anywhere.
    if (modeFor(text) == QTextOption::WrapAnywhere) {
        wrapFor(edit, text);
        edit.setPlainText(text);
    } else {
        edit.setPlainText(text);
        wrapFor(edit, text);
    }
}

} // namespace LongRunWrap
