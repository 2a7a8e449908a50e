/*
 * Lays out the password form with a skip button below it; saving goes through the controller,
 * skipping only closes the dialog. The title bar has no back arrow, as the user is already signed
 * in when this page appears.
 */
#include "LoginPwdSetPage.h"

#include "AppTranslation.h"
#include "Dialogs.h"
#include "LoginButtons.h"
#include "LoginPwdUtil.h"
#include "LoginTitleBar.h"
#include "PwdSetForm.h"
#include "design/BWButton.h"
#include "design/BWPalette.h"

#include <QVBoxLayout>

LoginPwdSetPage::LoginPwdSetPage(LoginPwdUtil *util, QWidget *parent)
    : QWidget(parent)
    , _form(new PwdSetForm(util, [util] { util->onPwdSet(); }))
    , _skip(loginTextButton(translate("generic_skip"), BWPalette::color(BWPalette::secondaryText), [] { dismissLoginDialog(); }))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new LoginTitleBar({translate("login_pwd_set")}, false, {}, {}));
    column->addSpacing(30);
    column->addWidget(_form);
    column->addSpacing(10);
    column->addWidget(_skip);
    column->addStretch(1);
}
