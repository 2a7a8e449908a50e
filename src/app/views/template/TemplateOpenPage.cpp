/*
 * Builds the open dialog from a title bar, a side menu and a stack of pages. changePage is the way
 * to a page for both the constructor, which starts with the cloud list, and a click on a menu
 * entry. It notes the index, makes the page if needed, brings it to the front and lets showEntries
 * build the menu entries anew. Pages, entries and their looks share one index order: cloud 0,
 * local 1.
 */
#include "TemplateOpenPage.h"

#include "AppTranslation.h"
#include "TemplateOpenListPage.h"
#include "design/BWClick.h"
#include "design/BWPalette.h"
#include "design/RetireWidget.h"
#include "design/dialog/BWDialogTitleBar.h"
#include "theme/AppTheme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

struct EntryLook
{
    const char *title;
    const char *selectedIcon;
    const char *icon;
};

// In the order of cloudIndex and localIndex, since showEntries picks the look by page index;
// swapped rows would label the wrong page.
constexpr std::array<EntryLook, 2> entryLooks{{
    {"template_net", "home_menu_cloud_sel.png", "home_menu_cloud_def.png"},
    {"template_local", "menu_template_local_s.png", "menu_template_local_n.png"},
}};

constexpr int iconSize = 18;
constexpr int entryHeight = 40;

} // namespace

TemplateOpenPage::TemplateOpenPage(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(TemplateOpenFrame::width, TemplateOpenFrame::height);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new BWDialogTitleBar(translate("generic_open")));

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    m_menu = new QWidget;
    m_menu->setFixedWidth(TemplateOpenFrame::menuWidth);
    auto *entries = new QVBoxLayout(m_menu);
    entries->setContentsMargins(12, 12, 12, 12);
    entries->setSpacing(8);
    // Stays behind the entries, which showEntries inserts at 0 and 1, and so keeps them at the top
    // of the menu.
    entries->addStretch(1);
    body->addWidget(m_menu);

    m_area = new QStackedWidget;
    // The dialog's 900 less the menu's 180 leaves 720.
    m_area->setFixedWidth(int(TemplateOpenFrame::rightWidth));
    body->addWidget(m_area, 1);
    layout->addLayout(body, 1);
    // Has to come after m_menu and m_area are made, because changePage fills both.
    changePage(cloudIndex);
}

void TemplateOpenPage::changePage(int index)
{
    // An index outside the two slots is ignored and the current page stays.
    if (index < 0 || index >= int(m_pages.size()))
        return;
    // Set before showEntries runs, which compares each entry with it to find the one to highlight.
    m_index = index;
    // A page is made when first chosen: the local list loads only once its entry is chosen.
    if (!m_pages[index]) {
        m_pages[index] = index == cloudIndex ? static_cast<QWidget *>(new TemplateOpenNetPage)
                                             : static_cast<QWidget *>(new TemplateOpenLocalPage);
        m_area->addWidget(m_pages[index]);
    }
    m_area->setCurrentWidget(m_pages[index]);
    showEntries();
}

void TemplateOpenPage::showEntries()
{
    auto *entries = static_cast<QVBoxLayout *>(m_menu->layout());
    for (int index = 0; index < int(m_entries.size()); ++index) {
        // The entry may be the one just clicked: it goes once its event has ended.
        retireWidget(m_entries[index]);
        const bool selected = index == m_index;
        const EntryLook &look = entryLooks[index];
        auto *face = new QWidget;
        auto *row = new QHBoxLayout(face);
        row->setContentsMargins(12, 0, 12, 0);
        row->setSpacing(8);
        auto *icon = new QLabel;
        icon->setFixedSize(iconSize, iconSize);
        const QPixmap picture = assetPixmap(mipmap(QString::fromLatin1(selected ? look.selectedIcon : look.icon)));
        // Without a picture the label stays empty but keeps its fixed size, so the titles remain
        // aligned.
        if (!picture.isNull())
            icon->setPixmap(picture.scaled(iconSize, iconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        auto *title = new QLabel(translate(look.title));
        title->setTextFormat(Qt::PlainText);
        QFont font = title->font();
        font.setPixelSize(14);
        title->setFont(font);
        QPalette text = title->palette();
        // The chosen entry differs in three ways: its icon, its text colour here and the filled
        // background below.
        text.setColor(QPalette::WindowText, BWPalette::color(selected ? BWPalette::primary : BWPalette::bodyText));
        title->setPalette(text);
        row->addWidget(icon);
        row->addWidget(title, 1);
        BWClickOptions options{.borderRadius = 8};
        if (selected)
            options.decoration = BWBoxDecoration{.color = BWPalette::color(BWPalette::selectedRow), .radius = 8};
        // The index is captured by value, since the loop variable no longer exists when the click
        // comes.
        auto *entry = new BWClick(
            face, [this, index] { changePage(index); }, options);
        // The name is the translation key, not the translated title, so it is the same in every
        // language.
        entry->setObjectName(QString::fromLatin1(look.title));
        entry->setFixedHeight(entryHeight);
        // Inserting at the entry's own index keeps the cloud entry above the local one.
        entries->insertWidget(index, entry);
        m_entries[index] = entry;
    }
}
