#include "ShotWindow.h"

#include "AppTranslation.h"
#include "LocaleUtil.h"
#include "WindowApp.h"

#include <QApplication>
#include <QTimer>

ShotWindow::ShotWindow(const QString &locale, const QString &quitAfter)
{
    LocaleUtil::updateLocal(QLocale(locale));
    AppTranslation::installInControlKit();
    resize(1200, 700);
    show();
    installAppOverlay(this);
    bool seconds = false;
    const int after = quitAfter.toInt(&seconds);
    if (seconds)
        QTimer::singleShot(after * 1000, qApp, &QApplication::quit);
}
