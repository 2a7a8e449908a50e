#pragma once
// One page of the templates saved on this computer, newest first: the rows of the template table
// whose title holds the keyword (or whose width or height is the number it reads as, in millimetres
// or as the cells show it in the unit chosen). A template
// whose file is missing is listed and offers its deletion when it is clicked.

#include "CacheDBUtil.h"
#include "TemplateListPageType.h"
#include "TemplateListPageUtil.h"

class TemplateLocalPageUtil : public TemplateListPageUtil
{
    Q_OBJECT

public:
    TemplateLocalPageUtil(TemplateLocalPageType type, bool search, QObject *parent = nullptr);

    QFuture<bool> loadData() override;
    bool loadTemplateData();
    QList<TemplateBean> loadLocalTemplateData() const;
    // The refresh button of the bar: the current page again.
    bool onSearchBarRefresh();

    void onTapScene(std::shared_ptr<TemplateBean> record) override;
    void onMore(QWidget *more, std::shared_ptr<TemplateBean> record) override;
    // False for a template whose file was read. Else answers true (the caller goes no further)
    // after saying that the file cannot be read, or, when it is missing, offering to delete its row.
    static bool checkFileError(const TemplateBean &record);

private:
    DbTemplateQuery query() const;
};
