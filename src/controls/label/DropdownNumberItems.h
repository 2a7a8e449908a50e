#pragma once
// The list of whole numbers beside the drop-down number box: which numbers it offers (a mark on the
// truncated current value), the look of the menu that shows them, and their menu entries, 32 high
// each, which report the number pressed.

#include "fluent/BoxConstraints.h"
#include "fluent/FluentMenuEntry.h"
#include "fluent/NumberText.h"

#include <QColor>
#include <QList>
#include <QMargins>
#include <QString>

#include <functional>

struct DropdownNumberItem
{
    int value = 0;
    QString text;
    bool selected = false;
};

// One item per whole number from `listStart` to `listEnd`, both included; none when the start lies
// past the end. The item of `current` truncated toward zero is marked.
QList<DropdownNumberItem> dropdownNumberItems(int listStart, int listEnd, NumberValue current);

struct DropdownNumberListLook
{
    BoxConstraints constraints{.minWidth = 100, .maxWidth = 100, .maxHeight = 350};
    QMargins insets{8, 8, 12, 8};
    QColor hoverColor = QColor::fromRgba(0xFFEEF3FF);
    QColor selectedColor = QColor::fromRgba(0xFFEEF3FF);
    // The mark follows the pointer while it is over the list.
    bool hoverSelect = true;
};

inline constexpr int dropdownNumberRowHeight = 32;

// A menu entry per item; pressing one closes the menu and hands its number to `onChosen`.
FluentMenuEntries dropdownNumberEntries(const QList<DropdownNumberItem> &items, std::function<void(int value)> onChosen);
