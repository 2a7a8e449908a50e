#pragma once
// One entry of the home tab's pane: icon and title in a 224 by 40 button with rounded corners,
// drawn selected (light blue, primary title, selected icon) when its page is the one shown. An
// entry that opens a page has an index among the page entries; an action entry has none.

#include "design/BWButton.h"

#include <QString>

#include <functional>

struct HomeNavPaneEntry
{
    QString icon;         // file name under "assets/images/"
    QString selectedIcon; // the same picture for an action entry
    QString titleKey;
    QString key;
    int index = -1; // among the page entries; -1 for an action entry
};

class HomeNavPaneItem : public BWButton
{
    Q_OBJECT

public:
    static constexpr int itemWidth = 224;
    static constexpr int itemHeight = 40;
    static constexpr int iconSide = 18;

    // `onPressed` gets the entry; `selected` only for a page entry whose page is shown.
    HomeNavPaneItem(const HomeNavPaneEntry &entry, bool selected, std::function<void(HomeNavPaneItem *)> onPressed,
                    QWidget *parent = nullptr);

    const HomeNavPaneEntry &entry() const { return m_entry; }

private:
    HomeNavPaneEntry m_entry;
};
