#pragma once
// An entry of a menu: it builds its row each time a menu shows it, so one entry list can serve
// every opening of a menu.

#include <QColor>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class FluentMenuFlyout;
class QWidget;

// Makes a fresh view each time it is called.
using FluentViewBuilder = std::function<QWidget *()>;

// One line of plain text, cut with an ellipsis when the row is too narrow.
FluentViewBuilder menuText(const QString &text);

class FluentMenuEntry
{
public:
    virtual ~FluentMenuEntry() = default;
    // The entry's view inside `menu`.
    virtual QWidget *build(FluentMenuFlyout *menu) = 0;
};

using FluentMenuEntries = std::vector<std::shared_ptr<FluentMenuEntry>>;

// A horizontal rule between groups of entries.
class FluentMenuFlyoutSeparator : public FluentMenuEntry
{
public:
    static constexpr QRgb color = 0xFFD8D8D8;
    static constexpr int thickness = 1;
    static constexpr int paddingAbove = 2;
    static constexpr int paddingBelow = 2;

    QWidget *build(FluentMenuFlyout *menu) override;
};
