/*
 * Builds the application's root window and decides when it may close. The constructor sets locale,
 * control kit translation, text table and palette before it makes the main page, so widgets are
 * built with these in place. A close request goes to the main page's logic first, and its
 * exitConfirmed signal brings the close that is let through.
 */
#include "WindowApp.h"

#include "AppTranslation.h"
#include "LocaleTextUtil.h"
#include "LocaleUtil.h"
#include "MainPage.h"
#include "design/BWLoadingWidget.h"
#include "design/BWToastWidget.h"
#include "design/dialog/BWOverlayService.h"
#include "theme/AppTheme.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr QRgb primaryColor = 0xFF3370FF;
constexpr QRgb hintColor = 0xFF919191;

} // namespace

void applyAppTheme()
{
    // Starts from the current palette, so colour roles not set here keep their values.
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Highlight, QColor::fromRgba(primaryColor));
    palette.setColor(QPalette::Link, QColor::fromRgba(primaryColor));
    palette.setColor(QPalette::PlaceholderText, QColor::fromRgba(hintColor));
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    QApplication::setPalette(palette);
}

WindowApp::WindowApp(MainLogic::TabFactory makeTab, std::function<QWidget *()> makeHome, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setMinimumSize(AppFrame::mainMinSize);
    resize(AppFrame::mainMinSize);
    setWindowTitle(QString());

    const QLocale locale = LocaleUtil::updateLocal();
    QLocale::setDefault(locale);
    AppTranslation::installInControlKit();
    LocaleTextUtil::loadData();
    applyAppTheme();

    installAppOverlay(this);

    m_main = new MainPage(std::move(makeTab), std::move(makeHome));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_main);
    connect(m_main->logic(), &MainLogic::exitConfirmed, this, [this] {
        // Set before close(), which calls closeEvent() at once; otherwise that would ignore the
        // event and ask again.
        m_leaving = true;
        close();
    });
}

BWOverlayService *installAppOverlay(QWidget *window)
{
    BWOverlayService::Config overlay;
    overlay.loadingView = [](const QString &text) -> QWidget * { return new BWLoadingWidget(text); };
    overlay.toastView = [](const QString &text) -> QWidget * { return new BWToastWidget(text); };
    return BWOverlayService::install(window, overlay);
}

void WindowApp::place()
{
    resize(AppFrame::mainMinSize);
    if (const QScreen *screen = this->screen()) {
        // Uses the area left free by task bars. With a 1200 by 700 window and 1920 by 1080 free
        // from (0, 0), the top left corner lands at (360, 190).
        QRect frame(QPoint(), AppFrame::mainMinSize);
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void WindowApp::bringToFront()
{
    // Clears just the minimised flag, so a maximised window comes back maximised.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void WindowApp::closeEvent(QCloseEvent *event)
{
    if (m_leaving) {
        QWidget::closeEvent(event);
        return;
    }
    // The window system's close (keyboard, task bar) takes the same way as the close button: no
    // unsaved label is lost without a question.
    event->ignore();
    m_main->logic()->onExitApp();
}
