/*
 * Stacks a day bar, a user card, a divider and a scrolling banner bar in a fixed-width column. The
 * constructor hands rebuild() to the controller as a callback and then builds once from the
 * banners the controller already holds. start() subscribes before it loads, and later changes come
 * back through that callback, which replaces everything but the divider and the scroll area.
 */
#include "HomeRightBar.h"

#include "HomeRightAdBar.h"
#include "HomeRightDayBar.h"
#include "HomeRightUserBar.h"
#include "design/BWTextStyle.h"
#include "theme/AppTheme.h"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Hiding takes the view off the column at once; deletion waits for the event loop, so a view whose
// own handler is still running survives it. Null on the first build.
template<class View>
void retire(QPointer<View> &view)
{
    if (view) {
        view->hide();
        view->deleteLater();
    }
}

} // namespace

HomeRightBar::HomeRightBar(QWidget *parent)
    : QWidget(parent)
    , m_util(new HomeRightBarUtil(this))
    , m_column(new QVBoxLayout(this))
    , m_scroll(new QScrollArea)
{
    setFixedWidth(columnWidth);
    // Leaves the leftmost pixel free for the line that paintEvent() draws.
    m_column->setContentsMargins(1, 0, 0, 0);
    m_column->setSpacing(0);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *divider = new QWidget;
    divider->setFixedHeight(1);
    fillBackground(divider, AppColor::homeDivider);
    m_column->addWidget(divider);
    m_column->addWidget(m_scroll, 1);
    m_util->rebuild = [this] { rebuild(); };
    rebuild();
}

HomeRightDayBar *HomeRightBar::dayBar() const
{
    return m_day;
}

HomeRightUserBar *HomeRightBar::userBar() const
{
    return m_user;
}

HomeRightAdBar *HomeRightBar::adBar() const
{
    return m_ads;
}

void HomeRightBar::start()
{
    if (m_started)
        return;
    m_started = true;
    m_util->loadConfig();
    m_util->loadData();
}

void HomeRightBar::rebuild()
{
    retire(m_day);
    retire(m_user);
    m_day = new HomeRightDayBar;
    m_user = new HomeRightUserBar([this](QWidget *avatar) { m_util->onInfo(avatar); });
    // Retired views stay in the layout, hidden, until they are deleted; indexes 0 and 1 put the
    // new ones before them and the divider.
    m_column->insertWidget(0, m_day);
    m_column->insertWidget(1, m_user);
    m_ads = new HomeRightAdBar(m_util->banners());
    // Deletes the previous banner bar itself, so that one is not retired above.
    m_scroll->setWidget(m_ads);
}

void HomeRightBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(QRect(0, 0, 1, height()), AppColor::homeDivider);
}
