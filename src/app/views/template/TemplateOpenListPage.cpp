/*
 * Puts a list and its search results under the open dialog's bar, once for local and once for
 * cloud templates. Each page hands its base two objects: a search util, which brings the page util
 * of the results, and a page util of its own. Its constructor then calls startWith with one list
 * widget for each, and the bar made there passes refresh, grid switch and search text to the
 * search util.
 */
#include "TemplateOpenListPage.h"

#include "AppTranslation.h"
#include "TemplateLocalListWidget.h"
#include "TemplateLocalSearchUtil.h"
#include "TemplateNetListWidget.h"
#include "TemplateNetSearchUtil.h"
#include "TemplateOpenNavBar.h"

TemplateOpenListPage::TemplateOpenListPage(TemplateListSearchUtil *search, TemplateListPageUtil *own, QWidget *parent)
    : TemplateListPanel(search, own, parent)
{}

// The cast relies on startWith having handed a TemplateOpenNavBar to start, so call this only
// afterwards.
TemplateOpenNavBar *TemplateOpenListPage::navBar() const
{
    return static_cast<TemplateOpenNavBar *>(bar());
}

void TemplateOpenListPage::startWith(const QString &title, TemplateListWidget *ownList, TemplateListWidget *results)
{
    TemplateListSearchUtil *search = searchUtil();
    // The three callbacks hold the search util as a plain pointer, so it has to outlive the bar.
    auto *bar = new TemplateOpenNavBar(
        title, search->grid(), search->focusNode(), search->textController(), [search] { search->onRefresh(); },
        [search](bool grid) { search->onSwitch(grid); }, [search](const QString &text) { search->onSearch(text); });
    start(bar, ownList, results);
}

void TemplateOpenListPage::updateBar()
{
    navBar()->setGrid(searchUtil()->grid());
}

TemplateOpenLocalPage::TemplateOpenLocalPage(QWidget *parent)
    : TemplateOpenListPage(new TemplateLocalSearchUtil(TemplateLocalPageType::open),
                           new TemplateLocalPageUtil(TemplateLocalPageType::open, false), parent)
{
    // The order matters: first the widget of the page's own list, then the one of the search
    // util's results, whose page util was made with search set to true.
    startWith(translate("template_local"), new TemplateLocalListWidget(static_cast<TemplateLocalPageUtil *>(pageUtil())),
              new TemplateLocalListWidget(static_cast<TemplateLocalPageUtil *>(searchUtil()->pageUtil())));
}

TemplateOpenNetPage::TemplateOpenNetPage(QWidget *parent)
    : TemplateOpenListPage(new TemplateNetSearchUtil(TemplateNetPageType::open),
                           new TemplateNetPageUtil(TemplateNetPageType::open, false), parent)
{
    startWith(translate("template_cloud"), new TemplateNetListWidget(static_cast<TemplateNetPageUtil *>(pageUtil())),
              new TemplateNetListWidget(static_cast<TemplateNetPageUtil *>(searchUtil()->pageUtil())));
}
