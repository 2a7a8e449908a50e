/*
 * Makes one list per child of a tab up front and stacks them, so switching to another child keeps
 * the lists already made. A tap on the child bar goes to the tab, which holds the selection. When
 * the tab calls the rebuild callback, the page makes a new bar and turns the stack to the selected
 * child.
 */
#include "SceneCategoryPage.h"

#include "SceneListWidget.h"
#include "ScenePageBean.h"
#include "SceneTabBar2.h"
#include "design/RetireWidget.h"

#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

SceneCategoryPage::SceneCategoryPage(ScenePageBean *tab, QWidget *parent)
    : QWidget(parent)
    , _tab(tab)
    , _lists(new QStackedWidget(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Added in the children's order, so that a child's index is also its index in the stack and in
    // the bar.
    for (const auto &child : tab->children())
        _lists->addWidget(new SceneListWidget(child->loader(), _lists));
    column->addWidget(_lists, 1);
    // The tab can outlive the page and keeps this callback, so the page is held through a pointer
    // that turns null with it.
    tab->setRebuild([page = QPointer<SceneCategoryPage>(this)] {
        if (page)
            page->rebuild();
    });
    rebuild();
}

QWidget *SceneCategoryPage::shownList() const
{
    return _lists->currentWidget();
}

void SceneCategoryPage::rebuild()
{
    QStringList titles;
    for (const auto &child : _tab->children())
        titles.append(child->classification().name);
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    // The old buttons may be where the tap that rebuilds came from.
    if (_bar) {
        layout->removeWidget(_bar);
        retireWidget(_bar);
    }
    _bar = new SceneTabBar2(
        titles, _tab->selectedChild(), [tab = _tab](int index) { tab->onChangeIndex(index); }, this);
    // Index 0 keeps the bar above the lists.
    layout->insertWidget(0, _bar);
    _lists->setCurrentIndex(_tab->selectedChild());
}
