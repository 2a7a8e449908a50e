/*
 * Holds a classification either as a leaf with its own loader or as a parent whose children have
 * them. The visible list is therefore always reached through visibleLoader(), while loader() of a
 * parent is null.
 */
#include "ScenePageBean.h"

ScenePageBean::ScenePageBean(const ClassificationBean &classification, bool withChildren, bool grid)
    : m_classification(classification)
{
    if (withChildren && !classification.children.isEmpty()) {
        // Children are built with withChildren false, so each gets a loader and deeper levels are
        // not followed.
        for (const ClassificationBean &child : classification.children)
            m_children.push_back(std::make_unique<ScenePageBean>(child, false, grid));
        return;
    }
    m_loader = std::make_unique<ScenePageUtil>(classification.id);
    m_loader->setGrid(grid);
}

ScenePageBean::~ScenePageBean() = default;

ScenePageUtil *ScenePageBean::visibleLoader() const
{
    if (m_children.empty())
        return m_loader.get();
    return m_children[size_t(m_selectedChild)]->loader();
}

QString ScenePageBean::visibleId() const
{
    if (m_children.empty())
        return m_classification.id;
    return m_children[size_t(m_selectedChild)]->classification().id;
}

void ScenePageBean::onChangeIndex(int index)
{
    // With three children only 0 to 2 pass, and choosing the current one again neither loads nor
    // rebuilds.
    if (m_children.empty() || index == m_selectedChild || index < 0 || index >= int(m_children.size()))
        return;
    m_selectedChild = index;
    m_children[size_t(index)]->loader()->firstLoad();
    if (m_rebuild)
        m_rebuild();
}
