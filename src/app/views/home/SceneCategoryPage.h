#pragma once
// A library tab whose classification has children: the child buttons, and under them the list of
// the chosen child.

#include <QWidget>

class QStackedWidget;
class ScenePageBean;
class SceneTabBar2;

class SceneCategoryPage : public QWidget
{
    Q_OBJECT

public:
    // `tab` outlives the page's use of it: the library retires its pages before their tabs.
    explicit SceneCategoryPage(ScenePageBean *tab, QWidget *parent = nullptr);

    SceneTabBar2 *childBar() const { return _bar; }
    // The list of the chosen child.
    QWidget *shownList() const;

    void rebuild();

private:
    ScenePageBean *_tab;
    SceneTabBar2 *_bar = nullptr;
    QStackedWidget *_lists;
};
