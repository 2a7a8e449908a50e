// Shows the language page in a 1200 by 700 window, to look at under a display. Arguments: the
// interface language as a system locale ("zh_CN", "zh_TW", "en_US"; en_US when none), a number of
// seconds after which it quits by itself, and "list" to open the list of languages too.
#include "ShotWindow.h"
#include "SystemCell.h"
#include "SystemPage.h"
#include "design/BWClick.h"
#include "design/dialog/BWDialogHelper.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    ShotWindow window(arguments.value(1, QStringLiteral("en_US")), arguments.value(2));

    auto *page = new SystemPage({});
    BWDialogHelper::showCenterDialog<QVariant>(page, true, SystemUtil::dialogTag());
    if (arguments.contains(QStringLiteral("list")))
        QTimer::singleShot(300, page, [page] { page->util()->onLanguage(page->languageCell()->field()); });
    return application.exec();
}
