/*
 * Assembles the language dialog around a SystemUtil: title bar, one cell with the selected
 * language, and action bar. Taps on the cell and the positive button go to the controller, and its
 * selection comes back through the rebuild callback.
 */
#include "SystemPage.h"

#include "AppTranslation.h"
#include "SystemCell.h"
#include "design/BWTextStyle.h"
#include "design/dialog/BWDialogActionBar.h"
#include "design/dialog/BWDialogHelper.h"
#include "design/dialog/BWDialogTitleBar.h"

#include <QVBoxLayout>

SystemPage::SystemPage(SystemUtil::EditorControllers editors, QWidget *parent)
    : QWidget(parent)
    , _util(new SystemUtil(std::move(editors), this))
{
    setFixedSize(pageWidth, pageHeight);
    fillBackground(this, Qt::white);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _titleBar = new BWDialogTitleBar(translate("mine_change_language"), this);
    column->addWidget(_titleBar);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(32, 25, 32, 25);
    body->setSpacing(0);
    column->addLayout(body, 1);

    _cell = new SystemCell(translate("mine_interface_language"), QString(),
                           [this](QWidget *anchor) { _util->onLanguage(anchor); }, this);
    body->addWidget(_cell);
    // The stretch takes the spare height, which keeps the action bar at the bottom.
    body->addStretch(1);

    BWDialogActions actions;
    actions.positiveText = translate("generic_sure");
    actions.negativeText = translate("generic_cancel");
    // The switch closes the page itself once its lists have loaded.
    actions.dismissAfterClick = false;
    actions.onPositive = [this](QWidget *) { _util->onSend(); };
    // Cancelling needs no undo: a choice lives only in this page's controller until onSend stores
    // it.
    actions.onNegative = [](QWidget *) { BWDialogHelper::dismiss({}, SystemUtil::dialogTag()); };
    _actionBar = new BWDialogActionBar(std::move(actions), this);
    body->addWidget(_actionBar);

    // Set before loadConfig, whose selection calls it; in the other order the cell would keep the
    // empty value it was created with.
    _util->setRebuild([this] { _cell->setValue(_util->selected().caption); });
    _util->loadConfig();
}
