/*
 * Keeps the title bar in place and swaps what lies below it whenever the controller reports a
 * change. MineHelpUtil owns the list and the loading flag; the page only reads them in rebuild().
 * The constructor must hand over the rebuild callback before the first load, since loadData()
 * calls it at once while the list is empty.
 */
#include "MineHelpPage.h"

#include "AppEvents.h"
#include "AppTranslation.h"
#include "EventBus.h"
#include "MineHelpSection.h"
#include "MineHelpUtil.h"
#include "SceneEmptyPage.h"
#include "TemplateRecordNavBar.h"
#include "design/BWPageContent.h"
#include "design/BWTextStyle.h"

#include <QVBoxLayout>

MineHelpPage::MineHelpPage(QWidget *parent)
    : QWidget(parent)
    , _util(new MineHelpUtil(this))
{
    fillBackground(this, Qt::white);
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    _navBar = new TemplateRecordNavBar(translate("mine_common_problem"), [this] { _util->loadData(); });
    _column->addWidget(_navBar);
    // Only the title is renewed here; the questions are loaded again by the controller's own
    // subscription, made in loadConfig().
    eventBus().on<LanguageChangeEvent>(this, [this](const LanguageChangeEvent &) {
        _navBar->setTitle(translate("mine_common_problem"));
    });
    // Set after loadData() instead, the callback would miss the first rebuild, and the space below
    // the title would stay empty until the answer came.
    _util->setRebuild([this] { rebuild(); });
    _util->loadData();
    _util->loadConfig();
}

// Builds the whole content anew, so after a reload each question starts collapsed again. An empty
// list shows the loading text while a request is running and the "empty" text once it has ended.
void MineHelpPage::rebuild()
{
    QWidget *shown;
    if (_util->list().isEmpty()) {
        shown = new SceneEmptyPage(translate(_util->loading() ? "refresh_header_loading" : "empty_data"));
    } else {
        auto *list = new QWidget;
        fillBackground(list, Qt::white);
        auto *sections = new QVBoxLayout(list);
        sections->setContentsMargins(32, 16, 32, 16);
        sections->setSpacing(0);
        for (const HelpBean &entry : _util->list())
            sections->addWidget(new MineHelpSection(entry));
        // Takes up the spare height, so that a short list stays at the top instead of spreading
        // its sections.
        sections->addStretch(1);
        shown = verticalScroll(list);
    }
    // Index 0 of the column is the title bar, so the content goes to index 1.
    swapPageContent(_column, 1, _content, shown);
}
