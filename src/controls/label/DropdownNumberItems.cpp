/*
 * Builds the numbers of a drop-down and turns them into menu entries. The two steps are separate:
 * the first decides the values and the mark, the second wraps each item in a press handler and a
 * function that creates its view.
 */
#include "DropdownNumberItems.h"

#include "design/BWTextStyle.h"
#include "fluent/FluentMenuFlyoutItem.h"
#include "fluent/FluentOneLineText.h"

QList<DropdownNumberItem> dropdownNumberItems(int listStart, int listEnd, NumberValue current)
{
    QList<DropdownNumberItem> items;
    // The 64-bit counter can step past a listEnd of INT_MAX and end the loop, where an int would
    // overflow. A current value of 3.7 marks 3, and an empty one marks nothing.
    for (qint64 i = listStart; i <= listEnd; ++i)
        items.append({int(i), QString::number(i), current && saturatingWhole(*current) == i});
    return items;
}

FluentMenuEntries dropdownNumberEntries(const QList<DropdownNumberItem> &items, std::function<void(int value)> onChosen)
{
    const BWTextStyle style{12, QFont::Normal, QColor::fromRgba(0xFF3D3E40)};
    FluentMenuEntries entries;
    entries.reserve(size_t(items.size()));
    for (const DropdownNumberItem &item : items) {
        FluentMenuItemOptions options;
        options.padding = QMargins(8, 0, 8, 0);
        options.selected = item.selected;
        // Equal minimum and maximum heights pin each row to the same height.
        options.constraints =
            BoxConstraints{.minHeight = dropdownNumberRowHeight, .maxHeight = dropdownNumberRowHeight};
        entries.push_back(std::make_shared<FluentMenuFlyoutItem>(
            [onChosen, value = item.value] {
                if (onChosen)
                    onChosen(value);
            },
            [text = item.text, style] {
                auto *view = new FluentOneLineText(text);
                style.applyTo(view);
                return view;
            },
            options));
    }
    return entries;
}
