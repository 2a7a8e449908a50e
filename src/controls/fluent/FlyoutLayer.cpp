/*
 * Runs a flyout from opening to removal. The constructor builds the content, the first show places
 * it and starts the opening transition, and a resize places everything again. Each way of closing
 * goes through pop, which reports the result at once and reverses the transition; finished follows
 * when that ends. Sub-menus are child views kept in a list by key, each with the function that
 * computes its box.
 */
#include "FlyoutLayer.h"

#include "EnclosingWidget.h"

#include "FluentAnimationController.h"

#include "design/RetireWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>

FlyoutKey newFlyoutKey()
{
    static FlyoutKey last = 0;
    return ++last;
}

// Members are initialised in declaration order, so `_options` is ready when the root view and the
// transition read it. Declaring it after them would break both.
FlyoutLayer::FlyoutLayer(FlyoutOptions options, QWidget *anchor, QWidget *parent)
    : QWidget(parent)
    , _options(std::move(options))
    , _anchor(anchor)
    , _root(new FlyoutView(_options.additionalOffset, _options.margin, this))
    , _transition(new FluentAnimationController(_options.transitionMs, _options.transitionMs, this))
{
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events arrive only while a button is held, and moving the pointer
    // away would not dismiss the flyout.
    setMouseTracking(_options.dismissOnPointerMoveAway);
    _root->setContent(_options.builder(_root));
    connect(_transition, &FluentAnimationController::valueChanged, this, &FlyoutLayer::showTransition);
    // The frame depends on the status as well as the value, so it is shown again when only the
    // status changes. The check of `_popped` keeps a dismissed status from ending a layer that
    // nobody has closed.
    connect(_transition, &FluentAnimationController::statusChanged, this, [this](auto status) {
        showTransition(_transition->value());
        if (status == FluentAnimationController::Status::dismissed && _popped)
            emit finished();
    });
    showTransition(0);
}

FlyoutLayer::~FlyoutLayer()
{
    // A layer destroyed while open still reports, so whoever waits for its result gets an answer.
    if (!_popped) {
        _popped = true;
        emit popped(QVariant());
    }
    // The flyouts go while this is still a layer: their rows look the layer up as they go.
    const std::vector<SubMenu> menus = std::move(_subMenus);
    // With the list emptied first, a view that looks up or removes a sub-menu while it is deleted
    // finds nothing and cannot disturb the loop.
    _subMenus.clear();
    for (const SubMenu &menu : menus)
        delete menu.view.data();
    delete _root;
}

FlyoutLayer *FlyoutLayer::of(const QWidget *widget)
{
    return enclosingWidget<FlyoutLayer>(widget);
}

void FlyoutLayer::pop(const QVariant &result)
{
    if (_popped)
        return;
    // Set before the signal goes out, so a handler of popped that calls pop again returns at once.
    _popped = true;
    // While it fades out the layer no longer stands between the user and the window.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    for (const SubMenu &menu : _subMenus) {
        if (menu.view)
            menu.view->hide();
    }
    emit popped(result);
    _transition->reverse();
}

void FlyoutLayer::maybePop()
{
    // The layer is the timer's context object, so the call is dropped if the layer is destroyed
    // first.
    QTimer::singleShot(0, this, [this] { pop(); });
}

void FlyoutLayer::addSubMenu(FlyoutKey key, FlyoutView *view, Placer place)
{
    removeSubMenu(key);
    view->setParent(this);
    view->setBox(place(size()));
    // Changing a widget's parent hides it, so it has to be shown again; raising it puts it above
    // the flyouts opened earlier.
    view->show();
    view->raise();
    _subMenus.push_back({key, view, std::move(place)});
}

void FlyoutLayer::removeSubMenu(FlyoutKey key)
{
    const auto found = std::find_if(_subMenus.begin(), _subMenus.end(), [key](const SubMenu &m) { return m.key == key; });
    if (found == _subMenus.end())
        return;
    QPointer<FlyoutView> view = found->view;
    // The entry leaves the list before the view is retired, so lookups by key stop finding it at
    // once.
    _subMenus.erase(found);
    // Removal may come from a handler inside the view.
    retireWidget(view);
}

bool FlyoutLayer::holdsSubMenu(FlyoutKey key) const
{
    return subMenu(key) != nullptr;
}

// Null for an unknown key, and also for an entry whose view has been deleted elsewhere.
FlyoutView *FlyoutLayer::subMenu(FlyoutKey key) const
{
    const auto found = std::find_if(_subMenus.begin(), _subMenus.end(), [key](const SubMenu &m) { return m.key == key; });
    return found == _subMenus.end() ? nullptr : found->view.data();
}

void FlyoutLayer::showEvent(QShowEvent *)
{
    // Placed before the transition starts, because each frame is built from the size of the root's
    // box. `_placed` keeps a later show from playing the opening again.
    placeRoot();
    setFocus(Qt::PopupFocusReason);
    if (!_placed) {
        _placed = true;
        _transition->forward(0);
    }
}

void FlyoutLayer::resizeEvent(QResizeEvent *)
{
    placeRoot();
    for (const SubMenu &menu : _subMenus) {
        if (menu.view)
            menu.view->setBox(menu.place(size()));
    }
}

void FlyoutLayer::placeRoot()
{
    if (size().isEmpty())
        return;
    // A given position wins over the anchor and makes an empty target. If the anchor has been
    // deleted, the last target box stays in use, so a resize still has something to place against.
    if (_options.position)
        _targetBox = QRect(mapFrom(window(), *_options.position), QSize(0, 0));
    else if (_anchor)
        _targetBox = QRect(mapFromGlobal(_anchor->mapToGlobal(QPoint(0, 0))), _anchor->size());
    QSize box = _root->boxSizeHint();
    const int m = qRound(_options.margin);
    // A layer of 800x600 with margin 8 limits the flyout to 784x584. The inner expandedTo keeps
    // that limit from going negative in a layer smaller than its margins.
    if (_options.shouldConstrainToRootBounds)
        box = box.boundedTo(size().shrunkBy(QMargins(m, m, m, m)).expandedTo(QSize(0, 0)));
    FlyoutPlacementRequest request;
    request.layer = size();
    request.target = QRectF(_targetBox);
    request.flyout = box;
    request.mode = _options.placement;
    request.autoMode = _options.autoModeConfiguration;
    request.additionalOffset = _options.additionalOffset;
    request.margin = _options.margin;
    request.constrainToLayer = _options.shouldConstrainToRootBounds;
    const QRectF placed = placeFlyout(request);
    _root->setBox(QRect(QPoint(qRound(placed.x()), qRound(placed.y())), box));
}

void FlyoutLayer::showTransition(double t)
{
    const auto status = _transition->status();
    const bool running = status == FluentAnimationController::Status::forward
        || status == FluentAnimationController::Status::reverse;
    const bool forward = status == FluentAnimationController::Status::forward;
    _root->showFrame(_options.transition(t, running, forward, _options.placement, QSizeF(_root->box().size())));
}

void FlyoutLayer::mousePressEvent(QMouseEvent *event)
{
    // Accepted even when the barrier does not dismiss, so the press stops here instead of passing
    // on to the layer's parent.
    event->accept();
    if (_options.barrierDismissible)
        pop();
}

void FlyoutLayer::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (_options.dismissOnPointerMoveAway)
        pop();
}

void FlyoutLayer::keyPressEvent(QKeyEvent *event)
{
    // When Escape is not allowed to dismiss, the key goes to the base class like any other and can
    // reach the parent.
    if (event->key() == Qt::Key_Escape && _options.dismissWithEsc) {
        event->accept();
        pop();
        return;
    }
    QWidget::keyPressEvent(event);
}
