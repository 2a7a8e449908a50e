#pragma once
// The window of the programs that show a screen to look at: 1200 by 700, the interface language
// given, the pop-up layer with its loading view and toasts installed, and an end after a number of
// seconds when one is given.

#include <QString>
#include <QWidget>

class ShotWindow : public QWidget
{
public:
    // `locale`: a system locale name ("zh_CN", "en_US"); `quitAfter`: seconds as text, or empty.
    ShotWindow(const QString &locale, const QString &quitAfter);
};
