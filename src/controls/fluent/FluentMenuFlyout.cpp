/*
 * Lays out one menu's entries as a scrolling column on a painted surface, and closes sub-menus
 * when the pointer moves off their rows. The constructor does all the building: a first pass looks
 * for icons and sub-items, a second builds the views in order. When a sub-item was found the views
 * are kept in _keys, and that list alone decides whether the menu filters the application's
 * events. Mouse moves then run from eventFilter to closeSubMenusAwayFrom, which compares positions
 * in the flyout layer's coordinates.
 */
#include "FluentMenuFlyout.h"

#include "EnclosingWidget.h"

#include "FlyoutLayer.h"
#include "FluentMenuFlyoutItem.h"
#include "FluentFlyoutListTitle.h"
#include "FluentMenuFlyoutSubItem.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

FluentMenuFlyout::FluentMenuFlyout(FluentMenuEntries items, FluentMenuFlyoutOptions options, QWidget *parent)
    : QWidget(parent)
    , _items(std::move(items))
    , _options(std::move(options))
    , _scroll(new QScrollArea(this))
    , _column(new QWidget)
{
    // Room around the surface for its shadow.
    const int room = int(std::ceil(_options.elevation));
    // The margins sit on the widget itself, so the layout, the painting and both size hints share
    // one value. An elevation of 7.2 gives 8 pixels on each side.
    setContentsMargins(room, room, room, room);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_scroll);

    auto *column = new QVBoxLayout(_column);
    column->setContentsMargins(_options.padding.value_or(QMargins()));
    column->setSpacing(0);
    // The column never shrinks below what its entries need; when the viewport is shorter, it
    // scrolls.
    column->setSizeConstraint(QLayout::SetMinimumSize);

    // Both answers are needed before the first build: a row picks its placeholder icon while it is
    // built, so an icon on the last entry already matters to the first.
    bool anyLeading = false;
    bool anySubItem = false;
    for (const auto &entry : _items) {
        if (auto item = std::dynamic_pointer_cast<FluentMenuFlyoutItem>(entry))
            anyLeading = anyLeading || bool(item->options().leading);
        anySubItem = anySubItem || bool(std::dynamic_pointer_cast<FluentMenuFlyoutSubItem>(entry));
    }
    for (const auto &entry : _items) {
        auto item = std::dynamic_pointer_cast<FluentMenuFlyoutItem>(entry);
        if (item)
            item->setUseIconPlaceholder(anyLeading);
        QWidget *view = entry->build(this);
        if (item && item->options().constraints)
            column->addWidget(view, 0, Qt::AlignLeft);
        else
            column->addWidget(view);
        if (anySubItem)
            _keys.push_back(view);
    }
    column->addStretch(1);

    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setWidgetResizable(true);
    _scroll->setWidget(_column);
    _scroll->viewport()->setAutoFillBackground(false);
    // Has to come after setWidget, which turns the background fill on; a filled column would cover
    // the surface drawn in paintEvent.
    _column->setAutoFillBackground(false);
    _scroll->setAutoFillBackground(false);
    // The limits bind the scroll area, not the menu, so the shadow's room comes on top of them, as
    // in sizeHint.
    if (_options.constraints)
        _options.constraints->applyTo(_scroll);

    // Must follow the loop that fills _keys. The filter sits on the application because the moves
    // go to the rows and their children rather than to the menu.
    if (listensToHover())
        qApp->installEventFilter(this);
}

FluentMenuFlyout::~FluentMenuFlyout()
{
    // _keys keeps its length after the constructor, so this gives the same answer as there and the
    // filter is removed exactly when it was installed.
    if (listensToHover())
        qApp->removeEventFilter(this);
}

FluentMenuFlyout *FluentMenuFlyout::of(const QWidget *widget)
{
    return enclosingWidget<FluentMenuFlyout>(widget);
}

void FluentMenuFlyout::selectOnHover(FluentMenuFlyoutItem *item)
{
    for (const auto &entry : _items) {
        auto other = std::dynamic_pointer_cast<FluentMenuFlyoutItem>(entry);
        if (other && other->selected())
            other->setSelected(false);
    }
    item->setSelected(true);
}

QSize FluentMenuFlyout::sizeHint() const
{
    // Measured from the column, since the scroll area's own hint does not follow the full content.
    // With 8 pixels of room, a 200 x 300 column gives 216 x 316.
    QSize box = _column->sizeHint();
    if (_options.constraints)
        box = _options.constraints->bound(box);
    return box.grownBy(contentsMargins());
}

QSize FluentMenuFlyout::minimumSizeHint() const
{
    // Lets a layout make the menu smaller than its entries, which then scroll. With 8 pixels of
    // room, a large menu may shrink to 40 + 16 = 56 pixels each way.
    const QSize box(std::min(sizeHint().width(), 40), std::min(sizeHint().height(), 40));
    return box.grownBy(contentsMargins());
}

void FluentMenuFlyout::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF surface = contentsRect();
    // A soft shadow made of rings that fade outwards, a little lower than the surface.
    const int room = contentsMargins().left();
    QColor ring = _options.shadowColor;
    for (int i = room; i >= 1; --i) {
        // Rings are drawn from the outside in and overlap, so the shadow also builds up towards
        // the surface. With a room of 8, the share runs from 1 - 8/9 = 0.11 at the outermost ring
        // to 1 - 1/9 = 0.89 at the innermost; dividing by room + 1 keeps the outermost above zero.
        const double share = 1.0 - double(i) / (room + 1);
        ring.setAlphaF(float(_options.shadowColor.alphaF() * 0.05 * share));
        painter.setBrush(ring);
        const QRectF grown = surface.adjusted(-i, -i + room / 3.0, i, i + room / 3.0);
        painter.drawRoundedRect(grown, radius + i, radius + i);
    }
    painter.setBrush(_options.color);
    painter.setPen(QPen(QColor::fromRgba(0x0F000000), 1));
    // The half-pixel inset keeps the whole one-pixel outline inside the surface.
    painter.drawRoundedRect(surface.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

bool FluentMenuFlyout::eventFilter(QObject *watched, QEvent *event)
{
    // Only watches: the event still reaches its widget. Moves over widgets outside this menu are
    // passed over, so they close nothing here.
    if (event->type() == QEvent::MouseMove && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (widget == this || isAncestorOf(widget))
            closeSubMenusAwayFrom(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
    }
    return QWidget::eventFilter(watched, event);
}

void FluentMenuFlyout::closeSubMenusAwayFrom(const QPoint &globalPosition)
{
    FlyoutLayer *layer = FlyoutLayer::of(this);
    if (!layer)
        return;
    const QPoint pointer = layer->mapFromGlobal(globalPosition);
    const QMargins padding = _options.padding.value_or(QMargins());
    for (const QPointer<QWidget> &key : _keys) {
        auto *subItem = qobject_cast<MenuFlyoutSubItemView *>(key.data());
        if (!subItem || !subItem->isShowing())
            continue;
        // The row is widened by the menu's side padding, so the strip beside it still counts as
        // the row. A row at 100, 200 wide, with 4 of padding each side, holds x from 96 up to, but
        // not including, 304.
        const QRect row(subItem->mapTo(layer, QPoint(0, 0)), subItem->size());
        const int left = row.left() - padding.left();
        const int right = row.left() + row.width() + padding.right();
        const bool inside = pointer.x() >= left && pointer.x() < right && pointer.y() >= row.top()
            && pointer.y() < row.top() + row.height();
        if (!inside)
            subItem->close();
    }
}
