/*
 * Sets the language, shows the window, installs the pop-up layer on it and, when given a number,
 * arranges the end of the program.
 */
#include "ShotWindow.h"

#include "AppTranslation.h"
#include "LocaleUtil.h"
#include "design/BWLoadingWidget.h"
#include "design/BWToastWidget.h"
#include "design/dialog/BWOverlayService.h"

#include <QApplication>
#include <QTimer>

ShotWindow::ShotWindow(const QString &locale, const QString &quitAfter)
{
    LocaleUtil::updateLocal(QLocale(locale));
    AppTranslation::installInControlKit();
    resize(1200, 700);
    show();
    BWOverlayService::Config config;
    config.loadingView = [](const QString &text) { return new BWLoadingWidget(text); };
    config.toastView = [](const QString &text) { return new BWToastWidget(text); };
    BWOverlayService::install(this, config);
    bool seconds = false;
    // Empty or non-numeric text leaves `seconds` false and no timer starts; "5" quits after 5000
    // milliseconds.
    const int after = quitAfter.toInt(&seconds);
    if (seconds)
        QTimer::singleShot(after * 1000, qApp, &QApplication::quit);
}
