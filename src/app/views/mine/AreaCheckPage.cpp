/*
 * Lays out the three area fields and the buttons and mirrors the controller's state in them. A tap
 * on a field goes to the controller, which opens the list; the choice comes back through the
 * rebuild callback, and rebuild() rewrites the texts and hides the levels without entries. The
 * page keeps no choice of its own.
 */
#include "AreaCheckPage.h"

#include "AppTranslation.h"
#include "AreaCheckCell.h"
#include "AreaCheckUtil.h"
#include "Dialogs.h"
#include "design/BWTextStyle.h"
#include "design/dialog/BWDialogActionBar.h"
#include "design/dialog/BWDialogTitleBar.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// Null stands for a level where nothing is chosen; it shows the prompt instead of a title.
QString shownTitle(const AreaBean *node)
{
    return node ? node->title() : translate("hint_choose");
}

} // namespace

AreaCheckPage::AreaCheckPage(QWidget *parent)
    : QWidget(parent)
    , _util(new AreaCheckUtil(this))
{
    setFixedWidth(pageWidth);
    fillBackground(this, Qt::white);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Ties the page to its size hint, so it grows or shrinks as rebuild() shows or hides a field.
    column->setSizeConstraint(QLayout::SetFixedSize);
    _titleBar = new BWDialogTitleBar(translate("mine_country_area"), this);
    _titleBar->setFixedWidth(pageWidth);
    column->addWidget(_titleBar);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(32, 32, 32, 32);
    body->setSpacing(0);
    column->addLayout(body);
    _country = new AreaCheckCell(translate("generic_country"), QString(), [this](QWidget *field) { _util->onCountry(field); }, this);
    _province = new AreaCheckCell(translate("generic_province"), QString(), [this](QWidget *field) { _util->onProvince(field); }, this);
    _city = new AreaCheckCell(translate("generic_city"), QString(), [this](QWidget *field) { _util->onCity(field); }, this);
    // A hidden field takes no room and no spacing.
    auto *fields = new QVBoxLayout;
    fields->setSpacing(10);
    for (AreaCheckCell *cell : {_country, _province, _city}) {
        // The body's margins take 32 on each side, so 420 - 64 leaves 356 for a field.
        cell->setFixedWidth(pageWidth - 64);
        fields->addWidget(cell);
    }
    body->addLayout(fields);
    body->addSpacing(25);

    BWDialogActions actions;
    actions.positiveText = translate("generic_sure");
    actions.negativeText = translate("generic_cancel");
    // The actions close the dialog themselves: onSend() only after a successful save, cancel at
    // once.
    actions.dismissAfterClick = false;
    actions.onPositive = [this](QWidget *) { _util->onSend(); };
    actions.onNegative = [](QWidget *) { dismissAreaCheckDialog(); };
    _actionBar = new BWDialogActionBar(std::move(actions), this);
    body->addWidget(_actionBar);

    // Set before loadData(), whose closing rebuild fills the texts and hides the empty levels for
    // the first time.
    _util->setRebuild([this] { rebuild(); });
    _util->loadData();
}

QList<AreaCheckCell *> AreaCheckPage::cells() const
{
    QList<AreaCheckCell *> shown;
    for (AreaCheckCell *cell : {_country, _province, _city}) {
        // isVisible() would be false for each field until the page itself is on screen; isHidden()
        // tells only what rebuild() decided.
        if (!cell->isHidden())
            shown << cell;
    }
    return shown;
}

void AreaCheckPage::rebuild()
{
    _country->text()->setText(shownTitle(_util->country()));
    _province->text()->setText(shownTitle(_util->province()));
    _province->setVisible(!_util->provinces().isEmpty());
    _city->text()->setText(shownTitle(_util->city()));
    _city->setVisible(!_util->cities().isEmpty());
}
