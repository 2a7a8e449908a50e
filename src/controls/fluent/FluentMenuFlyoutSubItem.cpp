/*
 * Opens, places, fades and closes the nested menu of a sub-item row. Hover (through the timer) and
 * press both end in show, which registers a new nested flyout with the layer or revives the one
 * still there. close reverses the same fade and takes the menu out of the register only when the
 * menus opened from it are done too. The register decides what isShowing, subMenu and the row's
 * mark report, and _generation settles a race between a close and a later show.
 */
#include "FluentMenuFlyoutSubItem.h"

#include "FluentAnimationController.h"
#include "FluentFlyoutListTitle.h"
#include "FluentGlyphIcon.h"
#include "FluentMenuFlyout.h"
#include "FluentMenuFlyoutItem.h"

#include <QTimer>
#include <QVBoxLayout>

#include <memory>

FluentMenuFlyoutSubItem::FluentMenuFlyoutSubItem(ItemsBuilder items, FluentViewBuilder text, FluentViewBuilder leading,
                                                 FluentViewBuilder trailing)
    : _items(std::move(items))
    , _text(std::move(text))
    , _leading(std::move(leading))
    , _trailing(trailing ? std::move(trailing) : FluentViewBuilder([] {
        return new FluentGlyphIcon(BWGlyph::chevronRight, 0, QColor::fromRgba(0xE4000000), FluentFlyoutListTitle::trailingSize);
    }))
{
}

QWidget *FluentMenuFlyoutSubItem::build(FluentMenuFlyout *menu)
{
    return new MenuFlyoutSubItemView(*this, menu);
}

MenuFlyoutSubItemView::MenuFlyoutSubItemView(const FluentMenuFlyoutSubItem &item, FluentMenuFlyout *menu,
                                             QWidget *parent)
    : QWidget(parent)
    , _items(item.items())
    , _fade(new FluentAnimationController(fadeMs, fadeMs, this))
    , _showTimer(new QTimer(this))
    , _menuKey(newFlyoutKey())
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The row is a plain item built in place: it never closes the flyout, and a press opens the
    // nested menu at once.
    FluentMenuItemOptions rowOptions;
    rowOptions.clickDismiss = false;
    rowOptions.leading = item.leading();
    rowOptions.trailing = item.trailing();
    // This item is a local that dies with the constructor; only the row lives on, with its own
    // copy of the press handler.
    FluentMenuFlyoutItem rowItem([this] { show(); }, item.text(), rowOptions);
    _row = rowItem.buildRow(menu ? menu->options().theme : FluentMenuTheme());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_row);

    _showTimer->setSingleShot(true);
    _showTimer->setInterval(hoverDelayMs);
    connect(_showTimer, &QTimer::timeout, this, &MenuFlyoutSubItemView::show);
}

MenuFlyoutSubItemView::~MenuFlyoutSubItemView()
{
    // A nested menu must not outlast the row it belongs to. _layer is null before the first show
    // and after the layer is destroyed.
    if (_layer)
        _layer->removeSubMenu(_menuKey);
}

void MenuFlyoutSubItemView::enterEvent(QEnterEvent *)
{
    _showTimer->start();
}

void MenuFlyoutSubItemView::leaveEvent(QEvent *)
{
    // Leaving only cancels a pending opening. A menu already open stays, and the parent menu's
    // hover rule decides when it closes.
    _showTimer->stop();
}

bool MenuFlyoutSubItemView::isShowing() const
{
    return _layer && _layer->holdsSubMenu(_menuKey);
}

FluentMenuFlyout *MenuFlyoutSubItemView::subMenu() const
{
    FlyoutView *view = _layer ? _layer->subMenu(_menuKey) : nullptr;
    return view ? qobject_cast<FluentMenuFlyout *>(view->content()) : nullptr;
}

void MenuFlyoutSubItemView::markRow()
{
    _row->setSelected(isShowing());
}

void MenuFlyoutSubItemView::show()
{
    // After a press within the hover delay, the timer would otherwise call show a second time.
    _showTimer->stop();
    FlyoutLayer *layer = FlyoutLayer::of(this);
    FlyoutView *flyout = FlyoutView::of(this);
    if (!layer || !flyout || layer->isPopped())
        return;
    _layer = layer;
    // Raised before the isShowing check, so that reviving a menu that is fading out also outdates
    // its running close.
    ++_generation;
    if (isShowing()) {
        // Open, or fading out: the same nested menu stays (or comes back), with its own open menus.
        _fade->forward();
        markRow();
        return;
    }
    FluentMenuFlyout *parentMenu = FluentMenuFlyout::of(this);
    FluentMenuFlyoutOptions options;
    if (parentMenu) {
        // The nested menu takes over the parent's look, limits and theme, but not its shadow
        // colour or its hover-select mode.
        options = parentMenu->options();
        options.shadowColor = Qt::black;
        options.hoverSelect = false;
    }
    auto *nested = new FlyoutView(flyout->additionalOffset(), flyout->margin());
    nested->setContent(new FluentMenuFlyout(_items(nested), options));

    const QRect item(mapTo(layer, QPoint(0, 0)), size());
    const QMargins padding = parentMenu ? parentMenu->options().padding.value_or(QMargins()) : QMargins();
    // The mean of both sides: paddings of 4 and 8 give 6.
    const double halfPadding = (padding.left() + padding.right()) / 2.0;
    const double margin = flyout->margin();
    QPointer<FlyoutView> placed = nested;
    // The row's rectangle is fixed at opening, while the menu's size is read again at each call
    // and cut to the layer's. The guarded pointer yields an empty size once the nested flyout is
    // gone.
    layer->addSubMenu(_menuKey, nested, [placed, item, halfPadding, margin](QSize layerSize) {
        const QSize menu = placed ? placed->boxSizeHint().boundedTo(layerSize) : QSize();
        const QPointF corner = placeSubMenu(layerSize, menu, QRectF(item), margin, halfPadding);
        return QRect(QPoint(qRound(corner.x()), qRound(corner.y())), menu);
    });
    // One controller serves each opening of this row; with the nested flyout as context, the link
    // ends when that flyout is deleted.
    connect(_fade, &FluentAnimationController::valueChanged, nested,
            [nested](double opacity) { nested->showFrame({opacity, {}, false}); });
    // Sets the opacity to the fade's present value before it starts, so the menu does not flash up
    // at another one.
    nested->showFrame({_fade->value(), {}, false});
    _fade->forward();
    markRow();
}

void MenuFlyoutSubItemView::close(std::function<void()> closed)
{
    // One share for this fade and one for each nested menu still open.
    auto pending = std::make_shared<int>(1);
    const int generation = _generation;
    QPointer<MenuFlyoutSubItemView> self = this;
    // With one deeper menu open the count is 2: its close brings it to 1, this fade to 0, and only
    // then does the rest run. Starting at 1 also keeps a deeper menu that finishes at once from
    // ending the close early.
    auto oneDone = [self, pending, generation, closed = std::move(closed)] {
        if (--*pending > 0)
            return;
        // If this close began at generation 3 and show has since made it 4, the menu stays
        // registered, yet `closed` still runs so that a waiting parent close can finish.
        if (self && self->_generation == generation) {
            if (self->_layer)
                self->_layer->removeSubMenu(self->_menuKey);
            // Comes after the removal, because the mark is read from the register.
            self->markRow();
        }
        if (closed)
            closed();
    };
    if (FluentMenuFlyout *menu = subMenu()) {
        for (const QPointer<QWidget> &key : menu->keys()) {
            auto *nested = qobject_cast<MenuFlyoutSubItemView *>(key.data());
            if (nested && nested->isShowing()) {
                ++*pending;
                nested->close(oneDone);
            }
        }
    }
    // The handler must cut its own connection, whose handle exists only after connect returns, so
    // both share it through this pointer.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(_fade, &FluentAnimationController::statusChanged, this,
                          [connection, oneDone](FluentAnimationController::Status status) {
                              // A show during the fade turns it forward again; that settles this
                              // share just as a finished fade does.
                              if (status != FluentAnimationController::Status::dismissed
                                  && status != FluentAnimationController::Status::forward)
                                  return;
                              // Without this, a later run of the fade would count this close
                              // again.
                              QObject::disconnect(*connection);
                              oneDone();
                          });
    // Started after connecting, so that no status change is missed.
    _fade->reverse();
}
