/*
 * Shows the feedback page's tabs as clickable labels, with a refresh and a service button at the
 * right. A click arrives through eventFilter(), which restyles the tabs and then reports the index
 * to the owner's callback. retranslate() renews the tab titles and replaces the button group, so
 * pointers from refreshButton() and serviceButton() are good only until its next call.
 */
#include "FeedbackTabBar.h"

#include "AppEvents.h"
#include "AppTranslation.h"
#include "EventBus.h"
#include "FeedbackViews.h"
#include "NavBarButtons.h"
#include "design/BWClick.h"
#include "design/BWPalette.h"
#include "design/RetireWidget.h"
#include "design/RotationAnimationTap.h"
#include "fluent/FluentTooltip.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

using namespace FeedbackViews;

namespace {

constexpr int tabGap = 32;

} // namespace

FeedbackTabBar::FeedbackTabBar(QList<const char *> titleKeys, std::function<void(int)> onSelect, QWidget *parent)
    : QWidget(parent)
    , _titleKeys(std::move(titleKeys))
    , _onSelect(std::move(onSelect))
{
    setFixedHeight(barHeight);
    _row = new QHBoxLayout(this);
    // The bottom pixel is kept free for the line drawn in paintEvent().
    _row->setContentsMargins(tabGap, 0, 24, 1);
    _row->setSpacing(0);
    for (int i = 0; i < _titleKeys.size(); ++i) {
        auto *tab = new QLabel(this);
        tab->setTextFormat(Qt::PlainText);
        tab->setCursor(Qt::PointingHandCursor);
        tab->installEventFilter(this);
        _row->addWidget(tab);
        _row->addSpacing(tabGap);
        _tabs << tab;
    }
    _row->addStretch(1);
    retranslate();
    setCurrent(0);
}

void FeedbackTabBar::retranslate()
{
    for (int i = 0; i < _tabs.size(); ++i)
        _tabs[i]->setText(translate(_titleKeys[i]));
    // The buttons' tooltips are fixed when they are made: new buttons for a new language.
    QWidget *old = _buttons;
    _buttons = new QWidget(this);
    auto *row = new QHBoxLayout(_buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    _refresh = navbar::refreshButton([this] { onRefresh(); });
    row->addWidget(navbar::withTooltip("generic_refresh", _refresh, _buttons));
    _service = navbar::serviceButton(8);
    row->addWidget(navbar::withTooltip("mine_customer_service", _service, _buttons));
    if (old) {
        // Swapping in place keeps the group behind the stretch, at the right edge.
        delete _row->replaceWidget(old, _buttons); // the old layout item is ours
        retireWidget(old);
    } else {
        // The first call comes from the constructor, after the stretch was added.
        _row->addWidget(_buttons);
    }
}

// Does not call _onSelect, so the owner can move the mark without getting a selection back. An
// index outside the tabs leaves none of them marked.
void FeedbackTabBar::setCurrent(int index)
{
    _current = index;
    for (int i = 0; i < _tabs.size(); ++i) {
        const bool selected = i == index;
        BWTextStyle{16, selected ? QFont::Bold : QFont::Normal, selected ? BWPalette::color(BWPalette::primary) : darkGrey}
            .applyTo(_tabs[i]);
    }
}

void FeedbackTabBar::onRefresh()
{
    // Only the records can be reloaded; on the form the button just turns.
    if (_current == 1)
        eventBus().fire(SearchBarRefreshFeedbackEvent{});
}

void FeedbackTabBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(QRect(0, height() - 1, width(), 1), BWPalette::color(BWPalette::fieldBorder));
}

bool FeedbackTabBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // The cast pointer is only compared, not used, so another kind of watched object simply
        // gives -1.
        const int index = int(_tabs.indexOf(static_cast<QLabel *>(watched)));
        if (index >= 0) {
            // The mark moves first, so current() already gives the new tab inside the callback.
            setCurrent(index);
            if (_onSelect)
                _onSelect(index);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
