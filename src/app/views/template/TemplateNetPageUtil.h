#pragma once
// One page of the signed-in user's cloud templates, newest first, as the service pages them.
// Requests may overlap (paging, searching, refreshing, signing in or out): each carries a number,
// and only the reply of the latest request is shown; an older reply arriving late is dropped.

#include "LatestRequest.h"
#include "TemplateListPageType.h"
#include "TemplateListPageUtil.h"

class TemplateNetPageUtil : public TemplateListPageUtil
{
    Q_OBJECT

public:
    TemplateNetPageUtil(TemplateNetPageType type, bool search, QObject *parent = nullptr);

    QFuture<bool> loadData() override;
    QFuture<bool> loadTemplateData();
    // The page chosen, under the loading view.
    void onPageChange(int index) override;
    // The refresh button of the bar: the current page again, under the loading view.
    QFuture<bool> onSearchBarRefresh();
    // Page 1 again, under the loading view.
    QFuture<bool> onRefreshUnderLoading();

    void onTapScene(std::shared_ptr<TemplateBean> record) override;
    void onMore(QWidget *more, std::shared_ptr<TemplateBean> record) override;

private:
    LatestRequest m_requests;
};
