/*
 * Builds the change-password dialog: a title bar above a form that works on one SetPwdUtil. The
 * form's buttons call that controller, and the controller's rebuild callback refreshes the form in
 * return.
 */
#include "SetPwdPage.h"

#include "AppTranslation.h"
#include "PwdCodeForm.h"
#include "SetPwdUtil.h"
#include "design/dialog/BWDialogTitleBar.h"

#include <QVBoxLayout>

SetPwdPage::SetPwdPage(const UserSetBean &settings, QWidget *parent)
    : QWidget(parent)
    , _util(new SetPwdUtil(settings, this))
{
    setFixedWidth(dialogWidth);
    PwdCodeFormOptions options;
    options.confirmText = translate("generic_sure");
    options.onConfirm = [util = _util] { util->onPwd(); };
    options.onSwitch = [util = _util] { util->changeType(); };
    // With only one of the two bound there is nothing to switch to.
    options.showSwitch = _util->hasPhone() && _util->hasEmail();
    options.accountFixed = true;
    _form = new PwdCodeForm(_util, std::move(options));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new BWDialogTitleBar(translate("login_pwd_change")));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(32, 32, 32, 32);
    body->addWidget(_form);
    column->addLayout(body);
    _util->rebuild = [form = _form] { form->refresh(); };
}

SetPwdPage::~SetPwdPage()
{
    // The callback holds a raw pointer to the form, so it is cleared before the views are deleted.
    _util->rebuild = nullptr;
    deleteViewsFirst(this);
}
