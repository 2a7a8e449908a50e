/*
 * Sets the pane, a stack of pages and the right column side by side and joins them to the
 * controller. A press on a page entry changes the selected index in HomePageUtil, which calls back
 * into rebuild; that redraws the pane and brings up the page, made on first use and then kept. The
 * first show starts the controller's work and the window's first exposure its second stage, in
 * that order, since onWindowShown does nothing before onInit has run.
 */
#include "HomePage.h"

#include "FeedbackPage.h"
#include "HomeNavBar.h"
#include "HomeRightBar.h"
#include "MineHelpPage.h"
#include "ScenePage.h"
#include "TemplateLocalPage.h"
#include "TemplateNetPage.h"
#include "TemplateRecordPage.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QTimer>
#include <QWindow>

namespace {

constexpr QRgb paneColor = 0xFFF5F6F8;
constexpr double cornerRadius = 8;

// The centre's white page with its rounded top-left corner.
class CentreFrame : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = rect();
        QPainterPath shape;
        shape.moveTo(box.left(), box.bottom() + 1);
        shape.lineTo(box.left(), box.top() + cornerRadius);
        // From (0, 8) a quarter turn clockwise to (8, 0), on a circle in a 16-pixel box; the
        // corner left out shows the pane colour painted by HomePage.
        shape.arcTo(QRectF(box.left(), box.top(), 2 * cornerRadius, 2 * cornerRadius), 180, -90);
        shape.lineTo(box.right() + 1, box.top());
        shape.lineTo(box.right() + 1, box.bottom() + 1);
        shape.closeSubpath();
        painter.fillPath(shape, Qt::white);
    }
};

} // namespace

HomePage::HomePage(QWidget *parent)
    : QWidget(parent)
    , m_util(new HomePageUtil(this))
    , m_pages(new QStackedWidget)
    , m_right(new HomeRightBar)
{
    HomeNavBarOptions options;
    options.onChanged = [this](int index, const QString &) { m_util->navIndexOnChange(index); };
    options.onAction = [this](QWidget *context, const QString &key) { m_util->onNavNoBodyTap(context, key); };
    options.onCreate = [this] { m_util->onCreate(); };
    options.onOpen = [this] { m_util->onOpen(); };
    m_nav = new HomeNavBar(std::move(options));

    auto *centre = new CentreFrame;
    auto *centreLayout = new QVBoxLayout(centre);
    centreLayout->setContentsMargins(0, 0, 0, 0);
    centreLayout->addWidget(m_pages);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_nav);
    row->addWidget(centre, 1);
    row->addWidget(m_right);

    // Both a changed selection and a language change arrive through this callback.
    m_util->rebuild = [this] { rebuild(); };
    rebuild();
}

QWidget *HomePage::makePage(int index)
{
    switch (index) {
    case 0:
        return new TemplateLocalPage;
    case 1:
        return new TemplateNetPage;
    case 2:
        return new ScenePage;
    case 3:
        return new FeedbackPage;
    case 4:
        return new TemplateRecordPage;
    case 5:
        return new MineHelpPage;
    default:
        return new QWidget;
    }
}

QWidget *HomePage::currentPage() const
{
    return m_made.value(m_util->selectedIndex());
}

void HomePage::rebuild()
{
    const int index = m_util->selectedIndex();
    m_nav->rebuild(index);
    // Looked up by entry index, not by place in the stack, because pages join the stack in the
    // order they are first selected.
    QWidget *page = m_made.value(index);
    if (!page) {
        page = makePage(index);
        m_made.insert(index, page);
        m_pages->addWidget(page);
    }
    m_pages->setCurrentWidget(page);
}

void HomePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Whenever the home tab shows, Ctrl+O belongs to its open button; taken once the window's own
    // widgets have settled their focus (the tab strip takes it when it first shows, after us).
    QTimer::singleShot(0, this, [this] {
        // The tab may be hidden again before the timer runs; the focus is then left alone.
        if (isVisible())
            m_nav->openButton()->setFocus(Qt::OtherFocusReason);
    });
    // The focus is taken at each show, the start-up below runs only once.
    if (m_shown)
        return;
    m_shown = true;
    m_util->onInit();
    m_right->start();
    m_awaitedWindow = window()->windowHandle();
    // A window already exposed may send no further expose event, so the second stage is queued
    // right away; otherwise the filter waits for the exposure.
    if (m_awaitedWindow && m_awaitedWindow->isExposed())
        QMetaObject::invokeMethod(m_util, &HomePageUtil::onWindowShown, Qt::QueuedConnection);
    else if (m_awaitedWindow)
        m_awaitedWindow->installEventFilter(this);
}

bool HomePage::eventFilter(QObject *watched, QEvent *event)
{
    // An expose event can also tell that the window is no longer exposed, hence the check of the
    // state itself.
    if (watched == m_awaitedWindow && event->type() == QEvent::Expose && m_awaitedWindow->isExposed()) {
        m_awaitedWindow->removeEventFilter(this);
        // After the window has handled its exposure, so the start-up's dialogs and tabs come over a
        // window on screen.
        QMetaObject::invokeMethod(m_util, &HomePageUtil::onWindowShown, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void HomePage::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), QColor::fromRgba(paneColor));
}
