/*
 * Lays out the set-password form under a title bar and routes the form's confirm action to the
 * controller's onPwdSet.
 */
#include "SetPwdSetPage.h"

#include "AppTranslation.h"
#include "PwdSetForm.h"
#include "SetPwdUtil.h"
#include "design/dialog/BWDialogTitleBar.h"

#include <QVBoxLayout>

// Empty settings leave the controller on the e-mail type with an empty account. _util is declared
// before _form, so it exists when the form's initializer uses it.
SetPwdSetPage::SetPwdSetPage(QWidget *parent)
    : QWidget(parent)
    , _util(new SetPwdUtil(UserSetBean{}, this))
    , _form(new PwdSetForm(_util, [util = _util] { util->onPwdSet(); }))
{
    setFixedWidth(dialogWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new BWDialogTitleBar(translate("login_pwd_set")));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(32, 32, 32, 32);
    body->addWidget(_form);
    column->addLayout(body);
}

SetPwdSetPage::~SetPwdSetPage()
{
    deleteViewsFirst(this);
}
