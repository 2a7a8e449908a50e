/*
 * Holds the submitted keyword and passes the search bar's actions on to the lists. A search is
 * sent directly to its own loader, whereas view mode and refresh travel as bus events that the
 * loaders filter for themselves. The keyword changes only in onSearch, and searching() derives
 * from it.
 */
#include "SceneSearchUtil.h"

#include "AppEvents.h"
#include "Dialogs.h"
#include "EventBus.h"

SceneSearchUtil::SceneSearchUtil(QObject *parent)
    : QObject(parent)
    , m_searchLoader(QString(), true)
{
    m_focusWatch = connect(&m_focus, &BWFocusNode::focusChanged, this, [this] { textFocusNodeChange(); });
}

SceneSearchUtil::~SceneSearchUtil()
{
    close();
}

void SceneSearchUtil::onSearch(const QString &text)
{
    if (text.isEmpty()) {
        m_keyword.clear();
        m_text.clear();
        m_searchLoader.setKeyword(QString());
        m_searchLoader.clearTemplates();
        rebuild();
        return;
    }
    // A new keyword drops the old results at once; repeating the same one leaves them on view
    // while it reloads.
    if (text != m_keyword)
        m_searchLoader.clearTemplates();
    m_keyword = text;
    m_text.setText(text);
    m_searchLoader.setKeyword(text);
    rebuild();
    // onRefresh has to come first, because it replaces the future that pending() returns.
    showLoading<bool>([this] {
        m_searchLoader.onRefresh();
        return m_searchLoader.pending();
    });
}

void SceneSearchUtil::onSwitch(bool grid)
{
    if (grid == m_grid)
        return;
    m_grid = grid;
    rebuild();
    eventBus().fire(SearchBarGridSceneEvent{grid});
}

void SceneSearchUtil::onRefresh(const QString &classificationId)
{
    if (searching())
        eventBus().fire(SearchBarSearchSceneEvent{});
    else
        eventBus().fire(SearchBarRefreshSceneEvent{classificationId});
}

void SceneSearchUtil::textFocusNodeChange()
{
    if (!m_focus.hasFocus())
        m_text.setText(m_keyword);
}

void SceneSearchUtil::close()
{
    disconnect(m_focusWatch);
    m_searchLoader.onClose();
}

void SceneSearchUtil::rebuild() const
{
    if (m_rebuild)
        m_rebuild();
}
