#include "BWOverlayService.h"

#include "design/RetireWidget.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPromise>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace {

QPointer<BWOverlayService> installedService;

// A text field has the keyboard: what the user types there goes on into it.
bool typing(const QWidget *focused)
{
    return focused && focused->isVisible() && focused->testAttribute(Qt::WA_InputMethodEnabled);
}

} // namespace

struct BWOverlayService::Popup
{
    QString tag;
    bool loading = false;
    bool covering = false;
    bool clickMaskDismiss = true;
    std::function<void()> onDismiss;
    QPromise<QVariant> promise;
    QPointer<Host> host;
    // Where the keyboard was when a popup that holds it opened: it goes back there on close.
    QPointer<QWidget> focusBefore;
    Keyboard keyboard = Keyboard::takes;
    // Opened while the user typed a text, which kept the keyboard.
    bool keyboardLeft = false;
};

// Covers the whole window: paints the mask, holds one popup's view and turns a click on the mask
// into a close.
class BWOverlayService::Host : public QWidget
{
public:
    struct Placement
    {
        QPointer<QWidget> target;
        Qt::Alignment alignment;
        bool attached = false;
        bool penetrate = false;
        bool covering = false;
    };

    Host(QWidget *window, QWidget *view, QColor mask, Placement placement, std::function<void()> onMaskClick)
        : QWidget(window)
        , _view(view)
        , _mask(mask)
        , _placement(std::move(placement))
        , _onMaskClick(std::move(onMaskClick))
    {
        view->setParent(this);
        view->show();
        relayout();
    }

    QWidget *view() const { return _view; }
    void detach() { _onMaskClick = nullptr; }
    // A popup with a mask takes the keyboard as it takes the pointer: a key pressed while it shows
    // must not reach the label or the tab under it. One that lets clicks through leaves it where it is.
    bool holdsKeyboard() const { return !_placement.penetrate; }

    // The window's keyboard: it stays where it is while another window has it, and goes back there.
    bool hasKeyboard() const
    {
        const QWidget *focused = window()->focusWidget();
        return focused && (focused == this || isAncestorOf(focused));
    }

    // Into the field the view chose for it, else onto the host itself, which keeps every key.
    void takeKeyboard()
    {
        setFocusPolicy(Qt::StrongFocus);
        if (QWidget *chosen = _view->focusWidget(); chosen && chosen->isVisible() && chosen->isEnabled())
            chosen->setFocus(Qt::PopupFocusReason);
        else
            setFocus(Qt::PopupFocusReason);
    }

    void relayout()
    {
        QWidget *window = parentWidget();
        setGeometry(window->rect());
        if (_placement.covering) {
            _view->setGeometry(rect());
            return;
        }
        const QSize size = _view->sizeHint().expandedTo(_view->minimumSize()).boundedTo(window->size());
        _view->resize(size);
        QPoint at((width() - size.width()) / 2, (height() - size.height()) / 2);
        if (_placement.attached && _placement.target)
            at = attachedPosition(size);
        else if (_placement.attached)
            at = _view->pos();
        at.setX(std::clamp(at.x(), 0, std::max(0, width() - size.width())));
        at.setY(std::clamp(at.y(), 0, std::max(0, height() - size.height())));
        _view->move(at);
        // Where the mask lets clicks through, only the popup itself takes pointer events.
        if (_placement.penetrate)
            setMask(QRegion(_view->geometry()));
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // What the popup's own views leave unhandled stops here instead of going on to the window.
        event->accept();
        // A menu or picker attached to a control goes on Escape as a flyout does, when a click
        // outside it would close it.
        if (_placement.attached && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
            closeAsClickOutside();
    }

    void paintEvent(QPaintEvent *) override
    {
        if (_mask.alpha() == 0)
            return;
        QPainter(this).fillRect(rect(), _mask);
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        event->accept();
        if (!_view->geometry().contains(event->position().toPoint()))
            closeAsClickOutside();
    }

private:
    void closeAsClickOutside()
    {
        // Deferred: closing detaches this host, which must not happen inside its own handler.
        QTimer::singleShot(0, this, [this] {
            if (_onMaskClick)
                _onMaskClick();
        });
    }

    QPoint attachedPosition(QSize size) const
    {
        const QWidget *target = _placement.target;
        const QRect anchor(target->mapTo(parentWidget(), QPoint(0, 0)), target->size());
        const Qt::Alignment a = _placement.alignment;
        int x = anchor.center().x() - size.width() / 2;
        if (a & Qt::AlignLeft)
            x = anchor.left();
        else if (a & Qt::AlignRight)
            x = anchor.right() + 1 - size.width();
        int y = anchor.bottom() + 1;
        if (a & Qt::AlignTop)
            y = anchor.top() - size.height();
        else if (a & Qt::AlignVCenter)
            y = anchor.center().y() - size.height() / 2;
        return {x, y};
    }

    QWidget *_view;
    QColor _mask;
    Placement _placement;
    std::function<void()> _onMaskClick;
};

BWOverlayService *BWOverlayService::install(QWidget *window, Config config)
{
    delete installedService.data();
    installedService = new BWOverlayService(window, std::move(config));
    return installedService;
}

BWOverlayService *BWOverlayService::instance()
{
    return installedService;
}

BWOverlayService::BWOverlayService(QWidget *window, Config config)
    : QObject(window)
    , _window(window)
    , _config(std::move(config))
    , _toastTimer(new QTimer(this))
{
    _toastTimer->setSingleShot(true);
    connect(_toastTimer, &QTimer::timeout, this, [this] {
        retireWidget(_toast);
        _toast = nullptr;
    });
    window->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &BWOverlayService::keepKeyboard);
}

BWOverlayService::~BWOverlayService()
{
    for (const auto &popup : _popups) {
        if (popup->host) {
            popup->host->detach();
            retireWidget(popup->host);
        }
        popup->promise.addResult(QVariant());
        popup->promise.finish();
    }
    retireWidget(_toast);
}

QFuture<QVariant> BWOverlayService::show(const ViewBuilder &builder, bool clickMaskDismiss, const QString &tag,
                                         SameTag sameTag, Keyboard keyboard)
{
    auto popup = std::make_unique<Popup>();
    popup->tag = tag;
    popup->clickMaskDismiss = clickMaskDismiss;
    popup->keyboard = keyboard;
    QWidget *view = builder();
    Popup *record = popup.get();
    record->host = new Host(_window, view, _config.maskColor, {}, [this, record] {
        if (record->clickMaskDismiss)
            close(record, {});
    });
    return open(std::move(popup), sameTag);
}

QFuture<QVariant> BWOverlayService::showAttach(QWidget *target, const ViewBuilder &builder,
                                               std::optional<Qt::Alignment> alignment, BWAttachOptions options)
{
    auto popup = std::make_unique<Popup>();
    popup->tag = options.tag;
    popup->onDismiss = std::move(options.onDismiss);
    popup->clickMaskDismiss = !options.usePenetrate;
    QWidget *view = builder();
    Popup *record = popup.get();
    Host::Placement placement{target, alignment.value_or(_config.attachAlignment), true, options.usePenetrate};
    record->host = new Host(_window, view, Qt::transparent, placement, [this, record] {
        if (record->clickMaskDismiss)
            close(record, {});
    });
    return open(std::move(popup));
}

QFuture<QVariant> BWOverlayService::showCovering(const ViewBuilder &builder, const QString &tag)
{
    auto popup = std::make_unique<Popup>();
    popup->tag = tag;
    popup->clickMaskDismiss = false;
    popup->covering = true;
    QWidget *view = builder();
    Host::Placement placement;
    placement.covering = true;
    popup->host = new Host(_window, view, Qt::transparent, placement, nullptr);
    return open(std::move(popup));
}

QFuture<QVariant> BWOverlayService::showLoading(const QString &text)
{
    auto popup = std::make_unique<Popup>();
    popup->loading = true;
    popup->clickMaskDismiss = false;
    QWidget *view = _config.loadingView(text);
    popup->host = new Host(_window, view, Qt::transparent, {}, nullptr);
    return open(std::move(popup));
}

QFuture<QVariant> BWOverlayService::open(std::unique_ptr<Popup> popup, SameTag sameTag)
{
    if (!popup->tag.isEmpty() && sameTag == SameTag::replaces)
        dismiss(popup->tag);
    popup->promise.start();
    QFuture<QVariant> future = popup->promise.future();
    QWidget *focused = _window->focusWidget();
    popup->host->show();
    popup->host->raise();
    if (popup->host->holdsKeyboard() && popup->keyboard == Keyboard::leavesTyping && typing(focused)) {
        popup->keyboardLeft = true;
    } else if (popup->host->holdsKeyboard()) {
        popup->focusBefore = focused;
        if (!popup->host->hasKeyboard())
            popup->host->takeKeyboard();
    }
    if (_toast)
        _toast->raise();
    _popups.push_back(std::move(popup));
    return future;
}

bool BWOverlayService::dismiss(const QString &tag, const QVariant &result)
{
    Popup *chosen = nullptr;
    if (!tag.isEmpty()) {
        for (auto it = _popups.rbegin(); it != _popups.rend() && !chosen; ++it) {
            if ((*it)->tag == tag)
                chosen = it->get();
        }
    } else {
        for (const auto &popup : _popups) {
            if (popup->loading)
                chosen = popup.get();
        }
        // A covering layer (a flyout) is not a dialog: only its own tag closes it.
        for (auto it = _popups.rbegin(); it != _popups.rend() && !chosen; ++it) {
            if (!(*it)->covering)
                chosen = it->get();
        }
    }
    if (!chosen)
        return false;
    close(chosen, result);
    return true;
}

bool BWOverlayService::dismissView(const QWidget *view, const QVariant &result)
{
    for (const auto &popup : _popups) {
        if (view && popup->host && popup->host->isAncestorOf(view)) {
            close(popup.get(), result);
            return true;
        }
    }
    return false;
}

void BWOverlayService::close(Popup *popup, const QVariant &result)
{
    const auto found = std::find_if(_popups.begin(), _popups.end(), [popup](const auto &p) { return p.get() == popup; });
    if (found == _popups.end())
        return;
    std::unique_ptr<Popup> closing = std::move(*found);
    _popups.erase(found);
    if (closing->host) {
        // Given back before the host hides, or the keyboard would move on to whichever widget
        // follows the host in the window.
        QWidget *before = closing->focusBefore;
        if (before && closing->host->hasKeyboard() && before->isVisible() && before->isEnabled())
            before->setFocus(Qt::PopupFocusReason);
        // The host goes later: the close may come from a handler of a view inside it.
        closing->host->detach();
        forgetGoneHosts();
        _leaving.push_back(closing->host);
        retireWidget(closing->host);
    }
    closing->promise.addResult(result);
    closing->promise.finish();
    if (closing->onDismiss)
        closing->onDismiss();
    runClosedWaits();
}

void BWOverlayService::keepKeyboard(QWidget *before, QWidget *focused)
{
    // Only from a popup still open to the window's own widgets under the popups: the keyboard may go
    // to another window, or nowhere (the window left), and the popup's own code may move it on.
    if (!before || !focused || focused->window() != _window)
        return;
    // The text the user typed was left: keys from now on are the popup's, not the window's under it.
    for (auto it = _popups.rbegin(); it != _popups.rend(); ++it) {
        Host *host = (*it)->host;
        if (!(*it)->keyboardLeft || !host || !host->isVisible())
            continue;
        const bool intoPopup = host->isAncestorOf(focused);
        if (intoPopup || !typing(focused)) {
            (*it)->keyboardLeft = false;
            (*it)->focusBefore = before;
            if (!intoPopup)
                host->takeKeyboard();
        }
        return;
    }
    for (const QWidget *widget = focused; widget; widget = widget->parentWidget()) {
        if (dynamic_cast<const Host *>(widget))
            return;
    }
    // A focused control greyed or hidden in a popup hands the keyboard on along the window's focus
    // chain, out of the popup to the tabs or the label under it, whose keys would then act there.
    // A flyout layer handles its keys itself and goes at any press outside it.
    for (const auto &popup : _popups) {
        Host *host = popup->host;
        if (host && !popup->covering && host->holdsKeyboard() && host->isVisible() && host->isAncestorOf(before)) {
            host->takeKeyboard();
            return;
        }
    }
}

void BWOverlayService::whenClosed(const QString &tag, QObject *context, std::function<void()> then)
{
    _closedWaits.push_back({tag, context, std::move(then)});
    runClosedWaits();
}

void BWOverlayService::runClosedWaits()
{
    std::vector<ClosedWait> due;
    std::erase_if(_closedWaits, [&](ClosedWait &wait) {
        if (!wait.context)
            return true;
        if (isShowing(wait.tag))
            return false;
        due.push_back(std::move(wait));
        return true;
    });
    for (ClosedWait &wait : due)
        afterClosed(wait.context, std::move(wait.then));
}

void BWOverlayService::afterClosed(QObject *context, std::function<void()> then)
{
    const QPointer<QObject> guard(context);
    const auto run = [guard, then = std::move(then)] {
        if (guard)
            then();
    };
    forgetGoneHosts();
    if (_leaving.empty()) {
        QMetaObject::invokeMethod(this, run, Qt::QueuedConnection);
        return;
    }
    // Queued: `then` runs after the last host's deletion has finished, not inside it.
    auto remaining = std::make_shared<qsizetype>(qsizetype(_leaving.size()));
    for (const QPointer<Host> &host : _leaving) {
        connect(
            host, &QObject::destroyed, this,
            [remaining, run] {
                if (--*remaining == 0)
                    run();
            },
            Qt::QueuedConnection);
    }
}

void BWOverlayService::forgetGoneHosts()
{
    std::erase_if(_leaving, [](const QPointer<Host> &host) { return host.isNull(); });
}

void BWOverlayService::showToast(const QString &text)
{
    retireWidget(_toast);
    _toast = nullptr;
    _toast = _config.toastView(text);
    _toast->setParent(_window);
    _toast->setAttribute(Qt::WA_TransparentForMouseEvents);
    placeToast();
    _toast->show();
    _toast->raise();
    _toastTimer->start(_config.toastMs);
}

void BWOverlayService::placeToast()
{
    if (!_toast)
        return;
    const QSize room = _window->size();
    _toast->setMaximumWidth(room.width());
    const QSize size = _toast->sizeHint().boundedTo(room);
    _toast->resize(size);
    _toast->move((_window->width() - size.width()) / 2, (_window->height() - size.height()) / 2);
}

bool BWOverlayService::isShowing(const QString &tag) const
{
    return std::any_of(_popups.begin(), _popups.end(), [&tag](const auto &p) { return p->tag == tag; });
}

bool BWOverlayService::loadingShowing() const
{
    return std::any_of(_popups.begin(), _popups.end(), [](const auto &p) { return p->loading; });
}

QWidget *BWOverlayService::topView() const
{
    if (_popups.empty() || !_popups.back()->host)
        return nullptr;
    return _popups.back()->host->view();
}

bool BWOverlayService::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _window && event->type() == QEvent::Resize) {
        for (const auto &popup : _popups) {
            if (popup->host)
                popup->host->relayout();
        }
        placeToast();
    }
    return QObject::eventFilter(watched, event);
}
