#pragma once
// The list of whole numbers beside the drop-down number box: its items (a mark on the truncated
// current value) and the popup view that shows them, 32 high each, and reports the one pressed.
// It is shown as a plain popup of the window's popup layer.

#include "fluent/NumberText.h"

#include <QColor>
#include <QList>
#include <QMargins>
#include <QString>
#include <QWidget>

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
    int width = 100;
    int maxHeight = 350;
    QMargins insets{8, 8, 12, 8};
    QColor hoverColor = QColor::fromRgba(0xFFEEF3FF);
    QColor selectedColor = QColor::fromRgba(0xFFEEF3FF);
    // The mark follows the pointer while it is over the list.
    bool hoverSelect = true;
};

class DropdownNumberList : public QWidget
{
    Q_OBJECT

public:
    static constexpr int rowHeight = 32;

    DropdownNumberList(QList<DropdownNumberItem> items, DropdownNumberListLook look,
                       std::function<void(int value)> onPressed, QWidget *parent = nullptr);

    const QList<DropdownNumberItem> &items() const { return _items; }
    // The row of item `index` in the coordinates of the rows' own widget, and that widget.
    QRect rowRect(int index) const;
    QWidget *rows() const;

private:
    class Rows;

    QList<DropdownNumberItem> _items;
    DropdownNumberListLook _look;
    Rows *_rows;
};
