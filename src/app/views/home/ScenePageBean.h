#pragma once
// One tab of the library (a top-level classification) or one child of a tab: its classification,
// its children with the chosen one, and the loader of its list, which a classification with
// children does not have.

#include "ClassificationBean.h"
#include "ScenePageUtil.h"

#include <functional>
#include <memory>
#include <vector>

class ScenePageBean
{
public:
    // Makes the children's beans and the loaders; every new loader starts in the view mode `grid`.
    ScenePageBean(const ClassificationBean &classification, bool withChildren, bool grid);
    ~ScenePageBean();

    const ClassificationBean &classification() const { return m_classification; }
    const std::vector<std::unique_ptr<ScenePageBean>> &children() const { return m_children; }
    int selectedChild() const { return m_selectedChild; }
    // Present for a child and a childless tab.
    ScenePageUtil *loader() const { return m_loader.get(); }
    // The list shown for this tab: the chosen child's, or its own.
    ScenePageUtil *visibleLoader() const;
    // The id of that list's classification.
    QString visibleId() const;

    // Chooses a child: its list is requested the first time it is chosen.
    void onChangeIndex(int index);
    // Set by the category page that shows this tab.
    void setRebuild(std::function<void()> rebuild) { m_rebuild = std::move(rebuild); }

private:
    ClassificationBean m_classification;
    std::vector<std::unique_ptr<ScenePageBean>> m_children;
    int m_selectedChild = 0;
    std::unique_ptr<ScenePageUtil> m_loader;
    std::function<void()> m_rebuild;
};
