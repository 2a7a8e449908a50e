#pragma once
// The home tab: the pane on the left (new, open, the pages and the actions), the page of the
// selected entry in the centre, and the right column. Its first show starts the application's
// work, and the window's first exposure what opens over the window (see HomePageUtil). It keeps
// its pages, and their state, while other tabs show.

#include "HomePageUtil.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class HomeNavBar;
class HomeRightBar;
class QStackedWidget;
class QWindow;

class HomePage : public QWidget
{
    Q_OBJECT

public:
    explicit HomePage(QWidget *parent = nullptr);

    HomePageUtil *util() const { return m_util; }
    HomeNavBar *navBar() const { return m_nav; }
    HomeRightBar *rightBar() const { return m_right; }
    // The page of the selected entry.
    QWidget *currentPage() const;

    // Draws the pane again and shows the selected entry's page (made when first selected).
    void rebuild();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    static QWidget *makePage(int index);

    HomePageUtil *m_util;
    HomeNavBar *m_nav;
    QStackedWidget *m_pages;
    HomeRightBar *m_right;
    QHash<int, QWidget *> m_made;
    bool m_shown = false;
    // The window whose first exposure is awaited.
    QPointer<QWindow> m_awaitedWindow;
};
