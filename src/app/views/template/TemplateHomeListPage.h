#pragma once
// What the home tab's local and cloud list pages share: the scene library's search bar above the
// list, with the delete-all button when the page offers one. The bar is made anew in a new
// language, for its hint and tooltips.

#include "TemplateListPanel.h"

#include <functional>

class SceneNavBar;

class TemplateHomeListPage : public TemplateListPanel
{
    Q_OBJECT

public:
    SceneNavBar *navBar() const;

protected:
    using TemplateListPanel::TemplateListPanel;
    // `onClear` empty: no delete-all button.
    void startWith(std::function<void()> onClear, TemplateListWidget *ownList, TemplateListWidget *results);
    void updateBar() override;

private:
    SceneNavBar *makeBar();

    std::function<void()> m_onClear;
};
