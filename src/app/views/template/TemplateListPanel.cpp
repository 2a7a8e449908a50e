#include "TemplateListPanel.h"

#include "design/RetireWidget.h"

#include <QStackedWidget>
#include <QVBoxLayout>

TemplateListPanel::TemplateListPanel(TemplateListSearchUtil *search, TemplateListPageUtil *own, QWidget *parent)
    : QWidget(parent)
    , m_search(search)
    , m_own(own)
{
    m_search->setParent(this);
    m_own->setParent(this);
}

TemplateListPanel::~TemplateListPanel()
{
    m_search->close();
    m_own->dispose();
}

TemplateListWidget *TemplateListPanel::shownList() const
{
    return m_search->keyword().isEmpty() ? m_ownList : m_results;
}

void TemplateListPanel::start(QWidget *bar, TemplateListWidget *ownList, TemplateListWidget *results)
{
    m_bar = bar;
    m_ownList = ownList;
    m_results = results;
    m_lists = new QStackedWidget;
    m_lists->addWidget(ownList);
    m_lists->addWidget(results);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_lists, 1);
    connect(m_search, &TemplateListSearchUtil::changed, this, &TemplateListPanel::showChosen);
    m_search->loadConfig();
    m_own->onRefresh();
}

void TemplateListPanel::replaceBar(QWidget *fresh)
{
    delete layout()->replaceWidget(m_bar, fresh); // the old layout item is ours
    // The bar may be where the tap that led here came from.
    retireWidget(m_bar);
    m_bar = fresh;
}

void TemplateListPanel::showChosen()
{
    m_lists->setCurrentWidget(shownList());
    updateBar();
}
