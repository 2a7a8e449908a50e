#pragma once
// The wrapping of the program's multi-line edits, kept quick for any text. At word boundaries Qt
// wraps a run that offers no line break (a long word, a code's data without a space) in time that
// grows with the square of the run's length: each line it breaks off the run measures the rest of
// the run again, and a megabyte of letters took minutes. An edit whose text holds a run longer than
// longestWordWrappedRun wraps anywhere instead, which takes time in step with the text; any other
// wraps at word boundaries where it can, as Qt's edits do.

#include <QString>
#include <QTextOption>

class QPlainTextEdit;
class QTextEdit;

namespace LongRunWrap {

inline constexpr qsizetype longestWordWrappedRun = 512;

QTextOption::WrapMode modeFor(const QString &text);

// From now on `edit` wraps as modeFor its text, chosen before each change is laid out.
void keep(QTextEdit &edit);
void keep(QPlainTextEdit &edit);

// Puts `text` in place of the edit's own, wrapped as modeFor it: QPlainTextEdit::setPlainText lays
// the new text out before it tells of the change.
void setPlainText(QPlainTextEdit &edit, const QString &text);

} // namespace LongRunWrap
