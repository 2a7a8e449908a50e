#pragma once
// The search bar of a cloud template list: the results are asked for under the loading view.

#include "TemplateListSearchUtil.h"
#include "TemplateNetPageUtil.h"

class TemplateNetSearchUtil : public TemplateListSearchUtil
{
    Q_OBJECT

public:
    explicit TemplateNetSearchUtil(TemplateNetPageType type, QObject *parent = nullptr);

    // With a keyword the results from page 1; else every list of this kind its current page.
    void onRefresh() override;

protected:
    void reloadResults() override;
    void fireGrid(bool grid) override;

private:
    TemplateNetPageUtil *m_results;
};
