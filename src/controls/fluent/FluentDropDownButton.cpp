/*
 * Runs a drop-down button from pointer events to the opened menu. The options are the source of
 * everything shown: rebuild() makes the title and arrow from them, and state() combines their
 * disabled flag with the hover and press flags. Each change of those flags, and each opening or
 * closing of the flyout, goes through refreshLook(), which tints the arrow and repaints. A left
 * click released inside the button calls open(), which copies the entries and hands a menu builder
 * to the controller.
 */
#include "FluentDropDownButton.h"

#include "FlyoutController.h"
#include "FluentGlyphIcon.h"
#include "FluentMenuFlyoutItem.h"
#include "FluentMenuFlyoutSubItem.h"

#include "design/RetireWidget.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Returns a marked copy of an item, a copy of a sub-menu with a wrapped builder, or the very same
// object for other entries. The source items are not changed, so the options can serve the next
// opening.
std::shared_ptr<FluentMenuEntry> transformEntry(const std::shared_ptr<FluentMenuEntry> &entry, std::optional<int> index,
                                                std::optional<int> selectedIndex)
{
    if (auto sub = std::dynamic_pointer_cast<FluentMenuFlyoutSubItem>(entry)) {
        // Entries of a sub-menu keep their own marks: they are copied without an index.
        auto items = [builder = sub->items()](QWidget *context) {
            FluentMenuEntries copies;
            for (const auto &nested : builder(context))
                copies.push_back(transformEntry(nested, std::nullopt, std::nullopt));
            return copies;
        };
        return std::make_shared<FluentMenuFlyoutSubItem>(items, sub->text(), sub->leading(), sub->trailing());
    }
    if (auto item = std::dynamic_pointer_cast<FluentMenuFlyoutItem>(entry)) {
        FluentMenuItemOptions options = item->options();
        // With both numbers known, the item's own mark is overwritten: for a selected index of 2,
        // item 2 is marked and item 0 is unmarked even if its options said otherwise. If either is
        // missing, the item's own mark stays.
        if (selectedIndex && index)
            options.selected = *index == *selectedIndex;
        return std::make_shared<FluentMenuFlyoutItem>(item->onPressed(), item->text(), options);
    }
    return entry;
}

} // namespace

FluentDropDownButton::FluentDropDownButton(FluentDropDownButtonOptions options, QWidget *parent)
    : QWidget(parent)
    , _options(std::move(options))
    , _controller(new FlyoutController(this))
{
    setAttribute(Qt::WA_Hover);
    // The row must exist before rebuild(), which takes it from layout() without a check.
    auto *row = new QHBoxLayout(this);
    row->setSpacing(0);
    // The outline depends on isOpen(), so it must be drawn again when the menu closes by itself.
    connect(_controller, &FlyoutController::openChanged, this, [this] { refreshLook(); });
    rebuild();
}

void FluentDropDownButton::setOptions(FluentDropDownButtonOptions options)
{
    _options = std::move(options);
    rebuild();
}

void FluentDropDownButton::rebuild()
{
    auto *row = static_cast<QHBoxLayout *>(layout());
    // A rebuild may come from a handler of the old title.
    retireWidget(_title);
    retireWidget(_trailing);
    // Clears what is left in the row, such as the spacing; deleting a layout item does not delete
    // a widget it holds.
    while (row->count() > 0)
        delete row->takeAt(0);
    row->setContentsMargins(_options.buttonStyle.padding);
    _title = _options.title ? _options.title() : new QWidget;
    _trailing = _options.trailing ? _options.trailing() : chevronDownIcon(arrowColor(), iconSize);
    row->addWidget(_title, 1);
    row->addSpacing(gap);
    row->addWidget(_trailing, 0, Qt::AlignVCenter);
    setEnabled(!_options.disabled);
    refreshLook();
}

bool FluentDropDownButton::isOpen() const
{
    return _controller->isOpen();
}

FluentButtonState FluentDropDownButton::state() const
{
    // The order decides: disabled wins over pressed, and pressed over hovering.
    if (_options.disabled)
        return FluentButtonState::disabled;
    if (_pressed)
        return FluentButtonState::pressed;
    if (_hovered)
        return FluentButtonState::hovering;
    return FluentButtonState::normal;
}

FluentButtonShape FluentDropDownButton::shownShape() const
{
    // Only the outline follows the open menu; fill and arrow keep following the pointer.
    return _options.buttonStyle.shape(isOpen() ? FluentButtonState::pressed : state());
}

QColor FluentDropDownButton::shownFill() const
{
    return _options.buttonStyle.fill(state());
}

QColor FluentDropDownButton::arrowColor() const
{
    switch (state()) {
    case FluentButtonState::disabled:
        return QColor::fromRgba(0x5C000000);
    case FluentButtonState::pressed:
        return QColor::fromRgba(0x72000000);
    case FluentButtonState::hovering:
        return QColor::fromRgba(0x9E000000);
    case FluentButtonState::normal:
        break;
    }
    return QColor::fromRgba(0xE4000000);
}

void FluentDropDownButton::refreshLook()
{
    // A trailing view of another type keeps its own colours.
    if (auto *icon = qobject_cast<FluentGlyphIcon *>(_trailing.data()))
        icon->setColor(arrowColor());
    update();
}

std::shared_ptr<FluentMenuEntry> FluentDropDownButton::transformItem(const std::shared_ptr<FluentMenuEntry> &item,
                                                                     std::optional<int> index) const
{
    return transformEntry(item, index, _options.selectedIndex);
}

QFuture<QVariant> FluentDropDownButton::open(bool barrierDismissible, bool dismissOnPointerMoveAway,
                                             bool dismissWithEsc)
{
    // The caller still gets a finished future, holding an invalid QVariant, so waiting on it does
    // not hang.
    if (isOpen() || _options.items.empty())
        return QtFuture::makeReadyFuture(QVariant());
    FluentMenuEntries entries;
    // The index counts all top-level entries, separators too: in item, separator, item the last
    // one has index 2.
    for (int i = 0; i < int(_options.items.size()); ++i)
        entries.push_back(transformItem(_options.items[size_t(i)], i));
    FluentMenuFlyoutOptions menu;
    menu.color = _options.menuColor;
    menu.shadowColor = Qt::black;
    menu.elevation = _options.menuElevation;
    menu.constraints = _options.menuConstraints;
    menu.padding = _options.menuPadding;
    menu.hoverSelect = _options.hoverSelect;
    menu.theme = _options.menuTheme;

    FlyoutOptions flyout;
    // Entries and menu options are captured by value, so a later setOptions() does not reach a
    // menu built from them.
    flyout.builder = [entries, menu](FlyoutView *) { return new FluentMenuFlyout(entries, menu); };
    flyout.placement = _options.placement;
    flyout.additionalOffset = _options.verticalOffset;
    flyout.barrierDismissible = barrierDismissible;
    flyout.dismissOnPointerMoveAway = dismissOnPointerMoveAway;
    flyout.dismissWithEsc = dismissWithEsc;
    flyout.transition = &FluentDropDownButton::defaultTransitionBuilder;
    QFuture<QVariant> closed = _controller->showFlyout(std::move(flyout));
    refreshLook();
    return closed;
}

// Gives the frame for progress `t`. Closing passes `t` on without an offset, while opening slides
// the menu out from the button's side; other placements and a resting flyout get the default
// frame.
FlyoutTransitionFrame FluentDropDownButton::defaultTransitionBuilder(double t, bool running, bool forward,
                                                                     FlyoutPlacementMode placement, QSizeF box)
{
    if (!running)
        return {};
    if (!forward)
        return {t, {}, false};
    // The share of the way still to go. For a box 200 high placed below, the offset is -200 at t
    // 0, -100 at 0.5 and 0 at 1.
    const double rest = 1 - QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(t);
    if (isBelow(placement))
        return {1, QPointF(0, -rest * box.height()), true};
    if (isAbove(placement))
        return {1, QPointF(0, rest * box.height()), true};
    return {};
}

QSize FluentDropDownButton::sizeHint() const
{
    return layout()->sizeHint();
}

void FluentDropDownButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    shownShape().paint(painter, rect(), shownFill());
}

void FluentDropDownButton::enterEvent(QEnterEvent *)
{
    _hovered = true;
    refreshLook();
}

void FluentDropDownButton::leaveEvent(QEvent *)
{
    _hovered = false;
    // Dropping the press here means a later release does not open the menu.
    _pressed = false;
    refreshLook();
}

void FluentDropDownButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || _options.disabled)
        return;
    _pressed = true;
    refreshLook();
}

void FluentDropDownButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !_pressed)
        return;
    // Cleared before opening, so that under the open menu state() no longer reports a press.
    _pressed = false;
    refreshLook();
    // Letting go outside the button cancels the click.
    if (rect().contains(event->position().toPoint()))
        open();
}

void FluentDropDownButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        refreshLook();
    QWidget::changeEvent(event);
}
