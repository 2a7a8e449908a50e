/*
 * Draws the title bar's images and builds its buttons. Each button is a BWButton inside a tooltip
 * wrapper that is replaced when the language changes, while the button itself stays. The window
 * buttons act on whichever window holds them when pressed, and the combined maximise and restore
 * button watches that window's state to decide which of its two buttons shows.
 */
#include "TitleBarButtons.h"

#include "AppEvents.h"
#include "AppTranslation.h"
#include "EventBus.h"
#include "design/BWButton.h"
#include "design/RetireWidget.h"
#include "Dialogs.h"
#include "fluent/FluentTooltip.h"
#include "theme/AppTheme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

// Gives a null pixmap when the image cannot be loaded. The proportions are kept: at size 16 a 40
// by 20 source is scaled to 32 by 16 pixels and, with the ratio of 2, shown as 16 by 8.
QPixmap titleBarIcon(const QString &fileName, int size, std::optional<QColor> tint)
{
    const QPixmap source = assetPixmap(mipmap(QStringLiteral("title_bar/") + fileName));
    if (source.isNull())
        return {};
    // Drawn at the source's resolution and shown at `size`: sharp on high-density screens.
    QPixmap image = source.scaled(size * 2, size * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (tint) {
        QPainter painter(&image);
        // SourceIn keeps the image's transparency and replaces its colour, so only the drawn shape
        // takes the tint.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), *tint);
    }
    image.setDevicePixelRatio(2.0);
    return image;
}

TitleBarButton::TitleBarButton(const QString &tooltipKey, const QString &iconName, std::function<void()> onPressed,
                               bool closeStyle, QWidget *parent)
    : QWidget(parent)
    , m_tooltipKey(tooltipKey)
{
    BWButtonOptions options;
    options.onPressed = std::move(onPressed);
    options.width = size;
    options.height = size;
    options.radius = 0;
    options.icon = titleBarIcon(iconName, iconSize);
    options.hoverColor = closeStyle ? QColor::fromRgba(0xFF858585) : AppColor::titleBarHover;
    if (closeStyle)
        options.hoverIcon = titleBarIcon(iconName, iconSize, QColor(Qt::white));
    m_button = new BWButton(options);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Needs both the button and the layout, so it comes after them.
    wrapInTooltip();
    setFixedSize(size, size);
    eventBus().on<LanguageChangeEvent>(this, [this](const LanguageChangeEvent &) { wrapInTooltip(); });
}

// The first call adds the wrapper to the layout; later calls put the new one in the old one's
// place, with the text looked up again from the key.
void TitleBarButton::wrapInTooltip()
{
    FluentTooltipSettings settings;
    settings.waitDurationMs = tooltipWaitMs;
    FluentTooltip *old = m_tooltip;
    // The new wrapper takes the button over; the old one goes empty.
    m_tooltip = new FluentTooltip(translate(m_tooltipKey), m_button, settings, this);
    if (old) {
        delete layout()->replaceWidget(old, m_tooltip); // the old layout item is ours
        retireWidget(old);
    } else {
        layout()->addWidget(m_tooltip);
    }
}

TitleBarMoreButton::TitleBarMoreButton(QWidget *parent)
    : TitleBarButton(QStringLiteral("generic_more_setting"), QStringLiteral("icon_system_options.png"),
                     [this] { showTitleBarMoreDialog(this); }, false, parent)
{
}

// The lambda captures this before the object is complete, which holds because it runs only on a
// press; window() is likewise looked up then, not at construction.
TitleBarMinimizeButton::TitleBarMinimizeButton(QWidget *parent)
    : TitleBarButton(QStringLiteral("generic_minimize"), QStringLiteral("icon_system_minimality.png"),
                     [this] { window()->showMinimized(); }, false, parent)
{
}

TitleBarMaximizeButton::TitleBarMaximizeButton(QWidget *parent)
    : TitleBarButton(QStringLiteral("generic_maximize"), QStringLiteral("icon_system_maximization.png"),
                     [this] { window()->showMaximized(); }, false, parent)
{
}

TitleBarRestoreButton::TitleBarRestoreButton(QWidget *parent)
    : TitleBarButton(QStringLiteral("generic_restore_down"), QStringLiteral("icon_system_adapt.png"),
                     [this] { window()->showNormal(); }, false, parent)
{
}

TitleBarCloseButton::TitleBarCloseButton(std::function<void()> onPressed, QWidget *parent)
    : TitleBarButton(QStringLiteral("generic_close"), QStringLiteral("icon_system_close.png"), std::move(onPressed), true,
                     parent)
{
}

// Both buttons share one layout and follow() shows one at a time, so the visible one fills the 40
// by 40 square.
TitleBarMaximizeRestoreButton::TitleBarMaximizeRestoreButton(QWidget *parent)
    : QWidget(parent)
    , m_maximize(new TitleBarMaximizeButton(this))
    , m_restore(new TitleBarRestoreButton(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_maximize);
    layout->addWidget(m_restore);
    setFixedSize(TitleBarButton::size, TitleBarButton::size);
    follow();
}

void TitleBarMaximizeRestoreButton::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // At construction window() may still be this widget or a parent not yet placed in its window,
    // so the filter is installed on showing, and moved if the window has changed since. A
    // destroyed window reads as null and needs no removal.
    if (m_window != window()) {
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window();
        m_window->installEventFilter(this);
    }
    follow();
}

bool TitleBarMaximizeRestoreButton::eventFilter(QObject *watched, QEvent *event)
{
    // The state is read after it has changed, so changes made by the system are followed as well
    // as those from these buttons. The event is only observed and goes on to the window.
    if (watched == m_window && event->type() == QEvent::WindowStateChange)
        follow();
    return QWidget::eventFilter(watched, event);
}

void TitleBarMaximizeRestoreButton::follow()
{
    const Qt::WindowStates state = window()->windowState();
    // The flags can be combined: a maximised window that is minimised still has the maximised flag
    // and keeps the restore button.
    m_maximized = state.testAnyFlags(Qt::WindowMaximized | Qt::WindowFullScreen);
    m_maximize->setVisible(!m_maximized);
    m_restore->setVisible(m_maximized);
}
