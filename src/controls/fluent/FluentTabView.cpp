/*
 * Lays out equal-width tabs above a stack of pages and reports what the user does, while the host
 * decides the list and the selection. setTabs matches cells to tabs by key, brings the page stack
 * into line, then has relayout compute a width from the strip and the tab count. That width is
 * applied at once or animated through _shownWidth, from which placeCells positions the cells.
 * Closing a tab sets _lockedTabWidth, which overrides the computed width until _closeTimer clears
 * it. Scrolling goes through the hidden horizontal scroll bar, whose signals keep the arrow
 * buttons up to date.
 */
#include "FluentTabView.h"

#include "TabCell.h"
#include "TabStripButton.h"

#include "design/RetireWidget.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QWheelEvent>

#include <algorithm>

namespace {

// The tab list asks for the width of its tabs. A scroll area's own hint is the size its content
// had when the hint was first asked for, so a list filled before the window showed kept the width
// of one tab, and tabs added later stayed outside it.
class TabListArea : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

    QSize sizeHint() const override
    {
        return {widget() ? widget()->width() : 0, FluentTabView::headerHeight};
    }
    QSize minimumSizeHint() const override { return {0, FluentTabView::headerHeight}; }
};

} // namespace

FluentTabView::FluentTabView(FluentTabViewOptions options, QWidget *parent)
    : QWidget(parent)
    , _options(std::move(options))
    , _strip(new QWidget(this))
    , _back(new TabStripButton(TabStripButton::Icon::caretLeft, 8,
                               QCoreApplication::translate("FluentTabView", "Scroll tab list backward"), _strip))
    , _forward(new TabStripButton(TabStripButton::Icon::caretRight, 8,
                                  QCoreApplication::translate("FluentTabView", "Scroll tab list forward"), _strip))
    , _add(new TabStripButton(TabStripButton::Icon::add, 12, QCoreApplication::translate("FluentTabView", "New tab"),
                              _strip))
    , _scroll(new TabListArea(_strip))
    , _cellHost(new QWidget)
    , _pages(new QStackedWidget(this))
{
    setFocusPolicy(Qt::StrongFocus);

    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // placeCells sizes the cell host itself. A resizable one would be fitted to the viewport by
    // the scroll area.
    _scroll->setWidgetResizable(false);
    _scroll->setWidget(_cellHost);
    _scroll->viewport()->setAutoFillBackground(false);
    _cellHost->setAutoFillBackground(false);
    // The viewport and the cell host are watched for the wheel, the strip for its resizes;
    // eventFilter tells them apart.
    _scroll->viewport()->installEventFilter(this);
    _cellHost->installEventFilter(this);
    _strip->installEventFilter(this);

    auto *strip = new QHBoxLayout(_strip);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);
    strip->addWidget(_back);
    strip->addWidget(_scroll);
    strip->addWidget(_forward);
    strip->addWidget(_add);
    // This stretch has to stay the last item: relayout finds it at count() - 1 and trades its
    // factor with the tab list's.
    strip->addStretch(0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(8, 0, 0, 0);
    header->setSpacing(0);
    header->addWidget(_strip, 1);
    if (_options.footer) {
        header->addSpacing(12);
        header->addWidget(_options.footer);
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(header);
    column->addWidget(_pages, 1);
    _strip->setFixedHeight(headerHeight);
    _scroll->setFixedHeight(headerHeight);

    connect(_add, &QAbstractButton::clicked, this, [this] {
        if (_options.onNewPressed)
            _options.onNewPressed();
    });
    connect(_back, &QAbstractButton::clicked, this, [this] { scrollBy(-1, true); });
    connect(_forward, &QAbstractButton::clicked, this, [this] { scrollBy(1, true); });
    // Both signals matter: the value moves when the strip scrolls, the range when tabs or the
    // strip change size, and either can put the position at an end.
    connect(_scroll->horizontalScrollBar(), &QScrollBar::valueChanged, this, &FluentTabView::updateScrollButtons);
    connect(_scroll->horizontalScrollBar(), &QScrollBar::rangeChanged, this, &FluentTabView::updateScrollButtons);

    _widthAnimation.setDuration(widthAnimationMs);
    _widthAnimation.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&_widthAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        _shownWidth = value.toDouble();
        placeCells();
    });
    _scrollAnimation.setDuration(100);
    _scrollAnimation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&_scrollAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { _scroll->horizontalScrollBar()->setValue(value.toInt()); });
    _closeTimer.setSingleShot(true);
    // Once the delay is over the lock goes, and the tabs animate to the width that suits their
    // present number.
    connect(&_closeTimer, &QTimer::timeout, this, [this] {
        _lockedTabWidth.reset();
        relayout(true);
    });
    relayout(false);
}

FluentTabView::~FluentTabView()
{
    // Stopped while the members still exist, so that no further animation step reaches placeCells
    // or the scroll bar during destruction.
    _widthAnimation.stop();
    _scrollAnimation.stop();
}

TabCell *FluentTabView::cell(int index) const
{
    return index >= 0 && index < _tabs.size() ? _cells.value(_tabs.at(index).key) : nullptr;
}

QWidget *FluentTabView::tabList() const
{
    return _scroll;
}

int FluentTabView::scrollPosition() const
{
    return _scroll->horizontalScrollBar()->value();
}

// Cells are reused by key, so a tab that only moved keeps its cell. With keys 1, 2, 3 replaced by
// 1, 3, 4, cells 1 and 3 are taken out of _cells and updated, 4 gets a new cell, and 2 is left
// behind in _cells and retired. Keys must differ within a list, since each one names one cell.
void FluentTabView::setTabs(QList<FluentTab> tabs, int currentIndex)
{
    const int oldIndex = _currentIndex;
    _tabs = std::move(tabs);
    _currentIndex = currentIndex;
    QHash<quint64, TabCell *> kept;
    for (const FluentTab &tab : std::as_const(_tabs)) {
        TabCell *cell = _cells.take(tab.key);
        const quint64 key = tab.key;
        if (!cell) {
            // The cell outlives changes of order, so its callbacks hold the key and look up the
            // index when they run. A tab no longer in the list gives -1, which both callbacks
            // leave without effect on the list.
            auto indexOf = [this, key] {
                const auto found = std::find_if(_tabs.cbegin(), _tabs.cend(), [key](const FluentTab &t) { return t.key == key; });
                return found == _tabs.cend() ? -1 : int(found - _tabs.cbegin());
            };
            cell = new TabCell(
                tab,
                [this, indexOf] {
                    const int index = indexOf();
                    if (index >= 0 && _options.onChanged)
                        _options.onChanged(index);
                    // A click on the tab shown already shows it as much as one on another tab.
                    giveKeyboardToShownPage();
                },
                [this, indexOf] { close(indexOf()); }, _cellHost);
            cell->show();
        } else {
            cell->setTab(tab);
        }
        kept.insert(key, cell);
    }
    // A closed tab's cell may be the one whose press is running: it goes once that has returned.
    for (TabCell *stale : std::as_const(_cells))
        retireWidget(stale);
    _cells = kept;
    const QWidget *shownBefore = _pages->currentWidget();
    syncBodies();
    if (_pages->currentWidget() != shownBefore)
        giveKeyboardToShownPage();
    // Runs before the selection is scrolled into view, which needs the new cell host size and
    // scroll range.
    relayout(true);
    if (oldIndex != _currentIndex)
        scrollSelectionIntoView();
}

void FluentTabView::syncBodies()
{
    QList<QWidget *> wanted;
    for (const FluentTab &tab : std::as_const(_tabs)) {
        if (tab.body)
            wanted << tab.body;
    }
    // Counts down because removing a page shifts the indices of those after it. removeWidget only
    // takes the page out of the stack without deleting it, hence the separate retirement.
    for (int i = _pages->count() - 1; i >= 0; --i) {
        QWidget *page = _pages->widget(i);
        if (!wanted.contains(page)) {
            _pages->removeWidget(page);
            retireWidget(page);
        }
    }
    // Pages are appended as they turn up, so their order in the stack need not match the tabs. The
    // selection below therefore goes by widget and not by index.
    for (QWidget *body : std::as_const(wanted)) {
        if (_pages->indexOf(body) < 0)
            _pages->addWidget(body);
    }
    const bool any = !_tabs.isEmpty();
    _pages->setVisible(any);
    if (any && _currentIndex >= 0 && _currentIndex < _tabs.size() && _tabs.at(_currentIndex).body)
        _pages->setCurrentWidget(_tabs.at(_currentIndex).body);
}

void FluentTabView::giveKeyboardToShownPage()
{
    // A page shown takes the keys, so the document on screen is the one they act on, whether a
    // click on its tab or a key showed it. The keyboard is left alone where it is elsewhere: in the
    // page already, or in a popup or another window.
    QWidget *page = _pages->isVisible() ? _pages->currentWidget() : nullptr;
    if (!page)
        return;
    const QWidget *focused = QApplication::focusWidget();
    // The view is an ancestor of its pages too, so focus inside a page has to be excluded before
    // the rest counts as the strip.
    const bool onStrip = focused && (focused == this || isAncestorOf(focused)) && !_pages->isAncestorOf(focused);
    if (focused && !onStrip)
        return;
    // Back where it was in the page when the page was left, as Qt does when a key switches pages.
    QWidget *last = page->focusWidget();
    if (last && last->isVisible() && last->isEnabled() && page->isAncestorOf(last))
        last->setFocus(Qt::OtherFocusReason);
    else
        page->setFocus(Qt::OtherFocusReason);
}

// An index outside the list, such as the -1 of a tab already gone, is ignored. The lock is set
// before the host is told, because the host may call setTabs from onClosed and that layout must
// already use the locked width.
void FluentTabView::close(int index)
{
    if (index < 0 || index >= _tabs.size())
        return;
    // The remaining tabs keep the width of the last layout until the delay after the last close.
    _closeTimer.stop();
    _lockedTabWidth = _layout.preferredTabWidth;
    // Copied first: the host may replace _tabs during the call, which would destroy the stored
    // function while it runs.
    const std::function<void()> onClosed = _tabs.at(index).onClosed;
    if (onClosed)
        onClosed();
    relayout(true);
    // Started only after the host has returned, so time spent in onClosed does not use up the
    // delay.
    _closeTimer.start(closeDelayMs);
}

// Recomputes the layout even while a width is locked, so that overflow always follows the present
// strip width and tab count; the lock replaces only the target width.
void FluentTabView::relayout(bool animated)
{
    _layout = TabStripLayout::compute(_strip->width(), int(_tabs.size()));
    const double target = _lockedTabWidth.value_or(_layout.preferredTabWidth);
    const bool running = _widthAnimation.state() == QAbstractAnimation::Running;
    // There is nothing to animate from before the first width is known, and nothing to see while
    // the view is hidden, so the width is set directly.
    if (!animated || _shownWidth <= 0 || !isVisible()) {
        _widthAnimation.stop();
        _shownWidth = target;
    } else if (running ? _widthAnimation.endValue().toDouble() != target : _shownWidth != target) {
        _widthAnimation.stop();
        _widthAnimation.setStartValue(_shownWidth);
        _widthAnimation.setEndValue(target);
        _widthAnimation.start();
    }
    auto *strip = static_cast<QHBoxLayout *>(_strip->layout());
    // Overflowing, the tab list takes the free room; otherwise it is only as wide as its tabs.
    strip->setStretchFactor(_scroll, _layout.overflows ? 1 : 0);
    strip->setStretch(strip->count() - 1, _layout.overflows ? 0 : 1);
    // Needed even when an animation has just started, because the number or order of the cells may
    // have changed.
    placeCells();
    applyLooks();
}

void FluentTabView::placeCells()
{
    // One rounded width serves all cells, so neighbours meet without gaps or overlap. At 133.33
    // three tabs start at 0, 133 and 266, and the cell host is 399 wide.
    const int width = int(std::round(_shownWidth));
    for (int i = 0; i < _tabs.size(); ++i) {
        if (TabCell *c = _cells.value(_tabs.at(i).key))
            c->setGeometry(i * width, 0, width, headerHeight);
    }
    const int content = width * int(_tabs.size());
    _cellHost->resize(content, headerHeight);
    // The list's size hint is the width of the cell host just resized, and the layout has to be
    // told to ask for it again.
    _scroll->updateGeometry();
    // Never a minimum: the strip must not push the window wider than the room it was given.
    _scroll->setMinimumWidth(0);
    // Without overflow the list may not grow past its tabs, which keeps the new-tab button
    // directly after the last one.
    _scroll->setMaximumWidth(_layout.overflows ? QWIDGETSIZE_MAX : content);
    updateScrollButtons();
}

void FluentTabView::applyLooks()
{
    for (int i = 0; i < _tabs.size(); ++i) {
        // The second value is false for the selected tab and for the one just before it. With four
        // tabs and index 2, only tabs 0 and 3 get true.
        if (TabCell *c = _cells.value(_tabs.at(i).key))
            c->setLook({i == _currentIndex, i != _currentIndex && i != _currentIndex - 1, _options.hoverColor});
    }
}

void FluentTabView::updateScrollButtons()
{
    const QScrollBar *bar = _scroll->horizontalScrollBar();
    _back->setVisible(_layout.overflows);
    _forward->setVisible(_layout.overflows);
    _back->setEnabled(bar->value() > bar->minimum());
    _forward->setEnabled(bar->value() < bar->maximum());
}

// Moves by whole tabs, forward when `tabs` is positive. The empty list returns early because the
// tab width is found by dividing by the number of tabs.
void FluentTabView::scrollBy(int tabs, bool animated)
{
    if (_tabs.isEmpty())
        return;
    const double tabWidth = double(_cellHost->width()) / _tabs.size();
    // Counts on from the end of a running animation so that quick presses add up: with tabs 120
    // wide, two presses from 0 lead to 240, even if the second comes halfway through the first.
    const int from = _scrollAnimation.state() == QAbstractAnimation::Running ? _scrollAnimation.endValue().toInt()
                                                                            : scrollPosition();
    scrollTo(from + int(std::round(tabs * tabWidth)), animated);
}

void FluentTabView::scrollTo(int position, bool animated)
{
    QScrollBar *bar = _scroll->horizontalScrollBar();
    const int target = std::clamp(position, bar->minimum(), bar->maximum());
    // Stopped in both cases, as a running animation would overwrite a position set directly at its
    // next step.
    _scrollAnimation.stop();
    if (!animated || !isVisible()) {
        bar->setValue(target);
        return;
    }
    _scrollAnimation.setStartValue(bar->value());
    _scrollAnimation.setEndValue(target);
    _scrollAnimation.start();
}

// Scrolls by the least distance that shows the whole tab. With tabs 100 wide, a viewport of 250
// and position 0, tab 3 ends at 400 and the strip moves to 150. From there tab 1 starts at 100, so
// the strip moves back to 100. A tab already in full view causes no scrolling.
void FluentTabView::scrollSelectionIntoView()
{
    if (_currentIndex < 0 || _currentIndex >= _tabs.size())
        return;
    const int width = int(std::round(_shownWidth));
    const int start = _currentIndex * width;
    const int end = start + width;
    const int visible = _scroll->viewport()->width();
    const int position = scrollPosition();
    if (end > position + visible)
        scrollTo(end - visible, true);
    else if (start < position)
        scrollTo(start, true);
}

bool FluentTabView::isTabKey(const QKeyEvent &event)
{
    // Ctrl has to be the only modifier, so Ctrl+Shift+W is not a tab key. The keypad flag is
    // masked out to let the digits of the number pad count as well.
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return false;
    const int key = event.key();
    return key == Qt::Key_F4 || key == Qt::Key_W || (key >= Qt::Key_1 && key <= Qt::Key_9);
}

void FluentTabView::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::ControlModifier)
        return QWidget::keyPressEvent(event);
    const int key = event->key();
    if (key == Qt::Key_N) {
        if (_options.onNewPressed)
            _options.onNewPressed();
    } else if (!isTabKey(*event)) {
        // The base class ignores the key, which lets it travel on to the parent widget.
        return QWidget::keyPressEvent(event);
    } else if (key == Qt::Key_F4 || key == Qt::Key_W) {
        close(_currentIndex);
    } else if (key >= Qt::Key_1 && key <= Qt::Key_8) {
        // Ctrl+3 gives index 2. A digit beyond the last tab does nothing, though the key is still
        // accepted below.
        const int index = key - Qt::Key_1;
        if (index < _tabs.size() && _options.onChanged)
            _options.onChanged(index);
    } else if (!_tabs.isEmpty() && _options.onChanged) {
        _options.onChanged(int(_tabs.size()) - 1);
    }
    event->accept();
}

void FluentTabView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first showing takes the focus; showing the view again later leaves it where it is.
    if (!_focusTaken) {
        _focusTaken = true;
        setFocus(Qt::OtherFocusReason);
    }
    relayout(false);
}

bool FluentTabView::eventFilter(QObject *watched, QEvent *event)
{
    // A resize event arrives after the widget has its new size, so relayout already reads the new
    // strip width.
    if (watched == _strip && event->type() == QEvent::Resize) {
        relayout(false);
    } else if ((watched == _scroll->viewport() || watched == _cellHost) && event->type() == QEvent::Wheel) {
        // The wheel moves the strip by one tab at once; it never selects a tab.
        auto *wheel = static_cast<QWheelEvent *>(event);
        // Devices that report no angle are read by their pixel distance; only the direction is
        // used, not the amount.
        const QPoint delta = wheel->angleDelta().isNull() ? wheel->pixelDelta() : wheel->angleDelta();
        scrollBy(delta.y() < 0 ? 1 : -1, false);
        // Ends the event here, otherwise the scroll area would also scroll by its own rule.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
