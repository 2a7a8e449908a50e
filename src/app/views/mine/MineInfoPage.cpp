/*
 * Builds the title bar and the two columns and connects their links to the controller. A pressed
 * link calls the controller, which reports back through rebuild(), and then both columns redraw:
 * the left one from what it reads itself, the right one from the settings handed to it.
 */
#include "MineInfoPage.h"

#include "AppTranslation.h"
#include "MineInfoLeftBar.h"
#include "MineInfoLine.h"
#include "MineInfoRightBar.h"
#include "MineInfoUtil.h"
#include "design/BWTextStyle.h"
#include "design/dialog/BWDialogTitleBar.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

MineInfoPage::MineInfoPage(QWidget *parent)
    : QWidget(parent)
    , _util(new MineInfoUtil(this))
{
    setFixedSize(pageSize);
    fillBackground(this, Qt::white);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _titleBar = new BWDialogTitleBar(translate("mine_info"), this);
    column->addWidget(_titleBar);

    auto *columns = new QHBoxLayout;
    columns->setContentsMargins(32, 25, 32, 25);
    columns->setSpacing(32);
    MineInfoLeftActions actions;
    actions.avatar = [this] { _util->onAvatar(); };
    actions.nick = [this] { _util->onNick(); };
    actions.copyId = [this] { _util->onCopyId(); };
    actions.gender = [this] { _util->onGender(); };
    actions.date = [this] { _util->onDate(); };
    actions.area = [this] { _util->onArea(); };
    actions.trade = [this] { _util->onTrade(); };
    _left = new MineInfoLeftBar(std::move(actions), this);
    columns->addWidget(_left, 1);
    columns->addWidget(new MineInfoLine(Qt::Vertical, this));
    _right = new MineInfoRightBar([this] { _util->onPwd(); }, this);
    columns->addWidget(_right, 1);
    column->addLayout(columns, 1);

    // The callback is set after both columns exist, since rebuild() uses them, and before the
    // request starts, so that its answer finds a redraw to run.
    _util->setRebuild([this] { rebuild(); });
    _util->loadData();
}

void MineInfoPage::rebuild()
{
    _left->refresh();
    // The flag goes along because the settings alone cannot tell an answer from the values held
    // before it.
    _right->refresh(_util->settings(), _util->settingsLoaded());
}
