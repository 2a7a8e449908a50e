#pragma once
// The search bar of a local template list; on the home tab also the deletion of every template
// saved in the application's folder.

#include "TemplateListSearchUtil.h"
#include "TemplateLocalPageUtil.h"

class TemplateLocalSearchUtil : public TemplateListSearchUtil
{
    Q_OBJECT

public:
    explicit TemplateLocalSearchUtil(TemplateLocalPageType type, QObject *parent = nullptr);

    // With a keyword the results from page 1; else every list of this kind its current page.
    void onRefresh() override;
    // Asks, then deletes every template kept in the application's folder; refused while an editor
    // tab shows a template of the local table.
    void onClear();
    // True, after telling the user, when an editor tab shows a template of the local table.
    static bool checkOpen();

protected:
    void reloadResults() override;
    void fireGrid(bool grid) override;
};
