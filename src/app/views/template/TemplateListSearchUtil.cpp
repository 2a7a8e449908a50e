#include "TemplateListSearchUtil.h"

TemplateListSearchUtil::TemplateListSearchUtil(QString pageTypeName, TemplateListPageUtil *results, QObject *parent)
    : QObject(parent)
    , m_pageTypeName(std::move(pageTypeName))
    , m_pageUtil(results)
{
    m_pageUtil->setParent(this);
}

void TemplateListSearchUtil::loadConfig()
{
    m_focusWatch = connect(&m_focus, &BWFocusNode::focusChanged, this, &TemplateListSearchUtil::textFocusNodeChange);
}

void TemplateListSearchUtil::textFocusNodeChange()
{
    if (!m_focus.hasFocus())
        m_text.setText(m_keyword);
}

void TemplateListSearchUtil::onSearch(const QString &text)
{
    if (text.isEmpty()) {
        m_keyword.clear();
        m_text.clear();
        m_pageUtil->setKeyword({});
        m_pageUtil->clearTemplates();
        emit changed();
        return;
    }
    // Another keyword's results never show under this one, not even for a moment.
    if (text != m_keyword)
        m_pageUtil->clearTemplates();
    m_keyword = text;
    m_text.setText(text);
    m_pageUtil->setKeyword(text);
    emit changed();
    reloadResults();
}

void TemplateListSearchUtil::onSwitch(bool grid)
{
    if (grid == m_grid)
        return;
    m_grid = grid;
    emit changed();
    fireGrid(grid);
}

void TemplateListSearchUtil::close()
{
    disconnect(m_focusWatch);
    m_pageUtil->dispose();
}
