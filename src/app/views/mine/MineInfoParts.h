#pragma once
// The pieces the profile's two columns are built of: row titles, one-line values that show a grey
// "not set" when empty, and the links at the rows' ends.

#include <QString>

#include <functional>

class BWButton;
class FluentOneLineText;
class QLabel;
class QWidget;

namespace MineInfoParts {
QLabel *title(const QString &text, QWidget *parent);
FluentOneLineText *value(QWidget *parent);
// Shows `text`, or `emptyKey`'s text in grey when `text` is empty.
void setValue(FluentOneLineText *value, const QString &text, const char *emptyKey = "generic_no_set");
// A link in the primary colour; grey while disabled.
BWButton *link(const QString &text, std::function<void()> onPressed, QWidget *parent);
} // namespace MineInfoParts
