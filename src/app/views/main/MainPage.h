#pragma once
// The main window's page: the tab strip with the home tab and one tab per open label, the title
// bar buttons at its right end, and the strip behind it that moves the window. It owns MainLogic
// (registered while the page lives) and rebuilds the strip whenever the logic changes.

#include "MainLogic.h"

#include <QHash>
#include <QWidget>

#include <functional>

class CustomTabView;
class HomePage;
class TitleBarMaximizeRestoreButton;
class TitleBarMoveButton;

class MainPage : public QWidget
{
    Q_OBJECT

public:
    using HomeFactory = std::function<QWidget *()>;

    // Without `makeTab`, an editor tab is the label editor on the template; without `makeHome`,
    // the first tab is the home tab (HomePage).
    explicit MainPage(MainLogic::TabFactory makeTab = {}, HomeFactory makeHome = {}, QWidget *parent = nullptr);

    MainLogic *logic() const { return m_logic; }
    // The home tab, unless another first page was made.
    HomePage *homePage() const;
    CustomTabView *tabView() const { return m_tabs; }
    TitleBarMoveButton *moveStrip() const { return m_move; }
    TitleBarMaximizeRestoreButton *maximizeRestoreButton() const { return m_maximizeRestore; }
    QWidget *closeButton() const { return m_close; }
    QWidget *moreButton() const { return m_more; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    // Presses on the strip that no tab or button took move the window.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void rebuild();
    QWidget *buildFooter();

    MainLogic *m_logic;
    TitleBarMoveButton *m_move;
    CustomTabView *m_tabs = nullptr;
    TitleBarMaximizeRestoreButton *m_maximizeRestore = nullptr;
    QWidget *m_close = nullptr;
    QWidget *m_more = nullptr;
    // A tab keeps its key from build to build, so its drawn state stays with it.
    QHash<const QWidget *, quint64> m_keys;
};
