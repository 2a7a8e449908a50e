/*
 * Builds the home tab's pane as two stacked widgets, a header of fixed height with two buttons and
 * a body with one item for each entry of a static list. A rebuild replaces both, which is how a
 * new selection or language reaches the screen. Presses leave through the callbacks in the
 * options: an entry with an index goes to onChanged, one without to onAction. The pane keeps no
 * selection of its own, so its owner calls rebuild once at the start and again after each change.
 */
#include "HomeNavBar.h"

#include "AppTranslation.h"
#include "HomePageUtil.h"
#include "PreviewIcons.h"
#include "design/BWPalette.h"
#include "design/BWTextStyle.h"
#include "theme/AppTheme.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int edge = 8;
constexpr QRgb headingColor = 0xFF919191;

QWidget *separator()
{
    auto *line = new QWidget;
    line->setFixedHeight(1);
    fillBackground(line, AppColor::homeDivider);
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    // Inside the body's own 8-pixel margins this leaves a line of 240 - 16 - 32 = 192 pixels.
    layout->setContentsMargins(edge + 8, 8, edge + 8, 8);
    layout->addWidget(line);
    return box;
}

BWButtonOptions headerButton(const char *titleKey, const char *icon, bool filled, std::function<void()> onPressed)
{
    BWButtonOptions options;
    options.onPressed = std::move(onPressed);
    options.width = HomeNavPaneItem::itemWidth;
    options.height = 40;
    options.radius = 8;
    options.spacing = 8;
    options.text = translate(titleKey);
    options.icon = previewIcon(QLatin1String(icon), 16);
    const QColor primary = BWPalette::color(BWPalette::primary);
    options.color = filled ? primary : QColor(Qt::white);
    options.textStyle = BWTextStyle{14, QFont::Medium, filled ? QColor(Qt::white) : primary};
    if (!filled)
        options.border = BWButtonBorder{primary, 1};
    return options;
}

} // namespace

const QList<HomeNavPaneEntry> &HomeNavBar::entries()
{
    using U = HomePageUtil;
    // The position in the list is the order on screen, while the index picks the page in the
    // centre. The two part where action entries come between: the ninth entry has index 5. Entries
    // without a number keep the default of -1.
    static const QList<HomeNavPaneEntry> all = {
        {QStringLiteral("menu_template_local_n.png"), QStringLiteral("menu_template_local_s.png"),
         QStringLiteral("template_local"), U::keyRecentlyUse, 0},
        {QStringLiteral("home_menu_cloud_def.png"), QStringLiteral("home_menu_cloud_sel.png"),
         QStringLiteral("template_net"), U::keyRecentlyUse, 1},
        {QStringLiteral("home_menu_menu_def.png"), QStringLiteral("home_menu_menu_sel.png"),
         QStringLiteral("template_scene"), U::keyScenario, 2},
        {QStringLiteral("home_menu_feedback_def.png"), QStringLiteral("home_menu_feedback_sel.png"),
         QStringLiteral("mine_feedback"), U::keyFeedback, 3},
        {QStringLiteral("home_menu_print_setting_def.png"), QStringLiteral("home_menu_print_setting_sel.png"),
         QStringLiteral("print_records"), U::keyRecord, 4},
        {QStringLiteral("home_menu_tutorials.png"), QStringLiteral("home_menu_tutorials.png"),
         QStringLiteral("mine_new_course"), U::keyTutorial},
        {QStringLiteral("home_menu_website.png"), QStringLiteral("home_menu_website.png"),
         QStringLiteral("generic_official_website"), U::keyWebsite},
        {QStringLiteral("home_menu_shortcut_key_def.png"), QStringLiteral("home_menu_shortcut_key_sel.png"),
         QStringLiteral("generic_shortcut_key"), U::keyShortcutKey},
        {QStringLiteral("home_menu_help_def.png"), QStringLiteral("home_menu_help_sel.png"),
         QStringLiteral("mine_common_problem"), U::keyProblem, 5},
        {QStringLiteral("home_menu_driver_download_def.png"), QStringLiteral("home_menu_driver_download_sel.png"),
         QStringLiteral("mine_driver_download"), U::keyDriver},
    };
    return all;
}

HomeNavBar::HomeNavBar(HomeNavBarOptions options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_column(new QVBoxLayout(this))
{
    setFixedWidth(paneWidth);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
}

void HomeNavBar::buildHeader()
{
    // Read before the old header is hidden, since hiding takes the focus from its button.
    const bool hadFocus = m_open && m_open->hasFocus();
    if (m_header) {
        m_header->hide();
        m_header->deleteLater();
    }
    m_header = new QWidget;
    // Margins of 24 + 24, two buttons of 40 and the spacing of 12 add up to the 140 of
    // headerHeight.
    m_header->setFixedHeight(headerHeight);
    auto *layout = new QVBoxLayout(m_header);
    layout->setContentsMargins(edge, 24, edge, 24);
    layout->setSpacing(12);
    m_create = new BWButton(headerButton("generic_create_new", "home_btn_add.png", true, [this] {
        if (m_options.onCreate)
            m_options.onCreate();
    }));
    m_create->setObjectName(QStringLiteral("generic_create_new"));
    // A click here must not take the focus from the open button, which needs it for Ctrl+O.
    m_create->setFocusPolicy(Qt::NoFocus);
    m_open = new BWButton(headerButton("generic_open", "home_btn_unpack.png", false, [this] {
        if (m_options.onOpen)
            m_options.onOpen();
    }));
    m_open->setObjectName(QStringLiteral("generic_open"));
    m_open->installEventFilter(this);
    layout->addWidget(m_create);
    layout->addWidget(m_open);
    // The old header may still be in the layout; inserting at 0 keeps the new one above the body.
    m_column->insertWidget(0, m_header);
    if (hadFocus)
        m_open->setFocus(Qt::OtherFocusReason);
}

void HomeNavBar::rebuild(int selectedIndex)
{
    buildHeader();
    // A press on an entry can lead back here through onChanged while its item is still handling
    // the click. The old body is therefore hidden at once, which frees its place in the layout,
    // and deleted only when control returns to the event loop.
    if (m_body) {
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = new QWidget;
    auto *layout = new QVBoxLayout(m_body);
    layout->setContentsMargins(edge, 0, edge, edge);
    layout->setSpacing(0);
    const auto pressed = [this](HomeNavPaneItem *item) {
        const HomeNavPaneEntry &entry = item->entry();
        if (entry.index >= 0) {
            if (m_options.onChanged)
                m_options.onChanged(entry.index, entry.key);
        } else if (m_options.onAction) {
            m_options.onAction(item, entry.key);
        }
    };
    for (const HomeNavPaneEntry &entry : entries()) {
        // The groups start at fixed keys, so moving these two entries in the list moves the
        // separators and the heading with them.
        if (entry.key == HomePageUtil::keyFeedback) {
            layout->addWidget(separator());
            QLabel *heading = plainLabel(translate("mine_other_features"),
                                         BWTextStyle{13, QFont::Normal, QColor::fromRgba(headingColor)});
            heading->setContentsMargins(10, 4, 0, 8);
            layout->addWidget(heading);
        } else if (entry.key == HomePageUtil::keyTutorial) {
            layout->addWidget(separator());
        }
        layout->addWidget(new HomeNavPaneItem(entry, entry.index == selectedIndex, pressed));
    }
    layout->addStretch(1);
    m_column->addWidget(m_body, 1);
}

HomeNavPaneItem *HomeNavBar::item(const QString &titleKey) const
{
    // Searches only the current body: a replaced one stays a child of the bar until it is deleted,
    // and its items carry the same object names.
    return m_body ? m_body->findChild<HomeNavPaneItem *>(titleKey) : nullptr;
}

bool HomeNavBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_open && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Extra modifiers are let through, so Ctrl+Shift+O opens too.
        if (key->key() == Qt::Key_O && (key->modifiers() & Qt::ControlModifier)) {
            // A held key opens once: its repeats are swallowed as well, so they don't reach the
            // button.
            if (!key->isAutoRepeat() && m_options.onOpen)
                m_options.onOpen();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
