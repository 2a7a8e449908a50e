/*
 * Places the inputs for the controller's newPassword and confirmation fields above a confirm
 * button. It checks nothing itself: the button runs the given onConfirm, and the values are to be
 * read from the controller, not from here.
 */
#include "PwdSetForm.h"

#include "AppTranslation.h"
#include "LoginButtons.h"
#include "LoginInput.h"
#include "LoginFormInputs.h"
#include "PwdFormUtil.h"
#include "design/BWButton.h"

#include <QVBoxLayout>

PwdSetForm::PwdSetForm(PwdFormUtil *util, std::function<void()> onConfirm, QWidget *parent)
    : QWidget(parent)
    , _password(formInput(util, &util->newPassword, translate("hint_pwd_hit"), true))
    , _confirmation(formInput(util, &util->confirmation, translate("hint_pwd_sure"), true))
    , _confirm(loginPrimaryButton(translate("generic_sure"), std::move(onConfirm)))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    column->addWidget(_password);
    column->addWidget(_confirmation);
    column->addWidget(_confirm);
}
