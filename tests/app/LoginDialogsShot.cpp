// Shows the sign-in dialog or a password change dialog over the main window (1200 by 700), to
// look at under a display. Arguments: the screen ("login", "login-phone", "login-region",
// "login-pwd", "login-wait", "login-reset", "login-first", "set-pwd", "set-pwd-set"), the interface
// locale ("en_US", "zh_CN"), then a number of seconds after which it quits by itself.
#include "AppUtil.h"
#include "Dialogs.h"
#include "LoginPhoneInput.h"
#include "design/BWClick.h"
#include "LocaleTextUtil.h"
#include "LoginContent.h"
#include "LoginPage.h"
#include "LoginPwdUtil.h"
#include "LoginSendCodeBtn.h"
#include "LoginUtil.h"
#include "LoginCodeInput.h"
#include "MainPage.h"
#include "ShotWindow.h"
#include "UserBean.h"
#include "WindowAppHost.h"
#include "design/dialog/BWOverlayService.h"

#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    ShotWindow window(arguments.value(2, QStringLiteral("en_US")), arguments.value(3));
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new MainPage);
    // As the application does: the tab captions through its translation table.
    WindowAppHost host;
    AppHost::install(&host);
    LocaleTextUtil::loadData();

    const QString which = arguments.value(1, QStringLiteral("login"));
    QTimer::singleShot(200, &window, [which] {
        if (which == QStringLiteral("set-pwd")) {
            UserSetBean settings;
            settings.pnumber = QStringLiteral("13800138000");
            settings.email = QStringLiteral("ada@example.com");
            showSetPwdDialog(settings);
            return;
        }
        if (which == QStringLiteral("set-pwd-set")) {
            showSetPwdSetDialog();
            return;
        }
        showLoginDialog();
        auto *page = BWOverlayService::instance()->topView()->findChild<LoginPage *>();
        LoginUtil *util = page->util();
        if (which == QStringLiteral("login-phone")) {
            util->changeType(LoginType::phone);
            util->account.setText(QStringLiteral("13800138000"));
            util->onAgree();
        } else if (which == QStringLiteral("login-region")) {
            util->changeType(LoginType::phone);
            // The regions as kept among the assets, until the service answers.
            AppUtil::loadAllPhoneCountry(page, [page] { page->content()->phoneInput()->regionButton()->delegate().tap(); });
        } else if (which == QStringLiteral("login-pwd")) {
            page->content()->onTab(1);
            util->account.setText(QStringLiteral("ada@example.com"));
            util->password.setText(QStringLiteral("secret12"));
        } else if (which == QStringLiteral("login-wait")) {
            util->account.setText(QStringLiteral("ada@example.com"));
            util->counting = true;
            util->updateUI();
            util->countdown.restart();
        } else if (which == QStringLiteral("login-reset")) {
            util->changeUI(LoginUI::pwd);
        } else if (which == QStringLiteral("login-first")) {
            util->changeUI(LoginUI::pwd_set);
        }
    });
    return application.exec();
}
