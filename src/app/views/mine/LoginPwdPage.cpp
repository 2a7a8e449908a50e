/*
 * Puts a title bar with a back arrow over the code form and ties both to the password controller.
 * The confirm and switch buttons act on that controller, while the way back goes through the
 * sign-in controller, which decides the page shown.
 */
#include "LoginPwdPage.h"

#include "AppTranslation.h"
#include "LoginPwdUtil.h"
#include "LoginTitleBar.h"
#include "LoginUtil.h"
#include "PwdCodeForm.h"

#include <QVBoxLayout>

LoginPwdPage::LoginPwdPage(LoginPwdUtil *util, QWidget *parent)
    : QWidget(parent)
{
    _titleBar = new LoginTitleBar({translate("login_pwd_reset")}, true,
                                  [util] {
                                      // This form has a countdown of its own; changeUI() stops
                                      // only the sign-in form's, so the wait is ended here first.
                                      util->countDownStop();
                                      util->login()->changeUI(LoginUI::login);
                                  },
                                  {});
    PwdCodeFormOptions options;
    options.confirmText = translate("login_sure_login");
    options.onConfirm = [util] { util->onPwd(); };
    options.onSwitch = [util] { util->changeType(); };
    _form = new PwdCodeForm(util, std::move(options));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_titleBar);
    column->addSpacing(30);
    column->addWidget(_form);
    column->addStretch(1);
}

void LoginPwdPage::refresh()
{
    _form->refresh();
}
