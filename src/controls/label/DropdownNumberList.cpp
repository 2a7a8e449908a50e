/*
 * Shows a range of numbers as a scrolling list and reports the one picked. The outer widget owns
 * the items, the look and the frame, while the inner Rows widget paints all rows and handles the
 * mouse, reading items and look back through its list pointer. Rows are not widgets of their own:
 * rowRect maps an index to a place and rowAt maps a point to an index, both by the fixed row
 * height, so the two must change together.
 */
#include "DropdownNumberList.h"

#include "design/BWTextStyle.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

QList<DropdownNumberItem> dropdownNumberItems(int listStart, int listEnd, NumberValue current)
{
    QList<DropdownNumberItem> items;
    // The counter is 64-bit so that it can pass a listEnd of INT_MAX and stop; an int would
    // overflow there.
    for (qint64 i = listStart; i <= listEnd; ++i)
        items.append({int(i), QString::number(i), current && saturatingWhole(*current) == i});
    return items;
}

class DropdownNumberList::Rows : public QWidget
{
public:
    Rows(DropdownNumberList *list, std::function<void(int)> onPressed)
        : QWidget(list)
        , _list(list)
        , _onPressed(std::move(onPressed))
    {
        // Without tracking, move events arrive only while a button is held, and hovering would go
        // unnoticed.
        setMouseTracking(true);
        // The list's items must already be set here. They are, because _items is declared before
        // _rows and members are initialised in that order.
        setFixedHeight(int(list->_items.size()) * rowHeight);
        setCursor(Qt::PointingHandCursor);
    }

    // Returns -1 off the rows. With 5 items, y = 70 gives row 2 and y = 170 gives -1. Division
    // truncates toward zero, so y = -5 would also give row 0 without the sign check.
    int rowAt(QPoint at) const
    {
        const int row = at.y() / rowHeight;
        return at.y() >= 0 && row < _list->_items.size() ? row : -1;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const DropdownNumberListLook &look = _list->_look;
        const BWTextStyle text{12, QFont::Normal, QColor::fromRgba(0xFF3D3E40)};
        painter.setFont(text.font(font()));
        for (int i = 0; i < _list->_items.size(); ++i) {
            const QRect row = _list->rowRect(i);
            // With hoverSelect on, the row under the pointer takes the mark from the selected
            // item, which gets it back when the pointer leaves. With it off, the selected item
            // stays marked and the hovered row gets the hover colour.
            const bool marked = _hovered >= 0 && look.hoverSelect ? i == _hovered : _list->_items.at(i).selected;
            QColor fill = Qt::transparent;
            if (marked)
                fill = look.selectedColor;
            else if (i == _hovered)
                fill = look.hoverColor;
            painter.setPen(Qt::NoPen);
            painter.setBrush(fill);
            painter.drawRoundedRect(QRectF(row), 4, 4);
            painter.setPen(text.color);
            painter.drawText(row.adjusted(8, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, _list->_items.at(i).text);
        }
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        setHovered(rowAt(event->position().toPoint()));
    }

    void leaveEvent(QEvent *) override { setHovered(-1); }

    // The row under the pointer at release is the one reported, even if the press began on
    // another; a release off the rows reports nothing.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        const int row = rowAt(event->position().toPoint());
        if (event->button() == Qt::LeftButton && row >= 0 && _onPressed)
            _onPressed(_list->_items.at(row).value);
    }

private:
    void setHovered(int row)
    {
        // Moves within one row cause no repaint.
        if (row == _hovered)
            return;
        _hovered = row;
        update();
    }

    DropdownNumberList *_list;
    std::function<void(int)> _onPressed;
    int _hovered = -1;
};

DropdownNumberList::DropdownNumberList(QList<DropdownNumberItem> items, DropdownNumberListLook look,
                                       std::function<void(int value)> onPressed, QWidget *parent)
    : QWidget(parent)
    , _items(std::move(items))
    , _look(look)
    , _rows(new Rows(this, std::move(onPressed)))
{
    // A QWidget subclass needs this attribute for a style sheet to paint its background and
    // border.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("DropdownNumberList { background: white; border: 1px solid #E5E5E5; border-radius: 6px; }"));
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The rows take the viewport's width, while their fixed height stays and gives the scroll
    // range.
    scroll->setWidgetResizable(true);
    scroll->setWidget(_rows);
    scroll->viewport()->setAutoFillBackground(false);
    // This must follow setWidget, which turns the fill on for the widget it receives. With both
    // fills off, the white of the outer frame shows through.
    _rows->setAutoFillBackground(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(_look.insets);
    layout->addWidget(scroll);
    const int wanted = int(_items.size()) * rowHeight + _look.insets.top() + _look.insets.bottom();
    // Five items with the default insets want 160 + 16 = 176; twenty want 656 and are held at 350,
    // where the list scrolls.
    setFixedSize(_look.width, std::min(wanted, _look.maxHeight));
    // The marked number is in view when the list opens, once the list knows its scroll range.
    for (int i = 0; i < _items.size(); ++i) {
        // Aims at the row's middle with a margin of one row height, so the whole row shows with
        // half a row on either side: row 10 aims at y = 336. The scroll area is the timer's
        // context, so the call is dropped if the area is destroyed first.
        if (_items.at(i).selected)
            QTimer::singleShot(0, scroll, [scroll, i] { scroll->ensureVisible(0, i * rowHeight + rowHeight / 2, 0, rowHeight); });
    }
}

// The width is read on each call, so it follows the rows widget as the scroll area resizes it.
QRect DropdownNumberList::rowRect(int index) const
{
    return {0, index * rowHeight, _rows->width(), rowHeight};
}

QWidget *DropdownNumberList::rows() const
{
    return _rows;
}
