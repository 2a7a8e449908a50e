#pragma once
// The tabs of the main window: the pages in tab order (the home page first, then one editor tab
// per open label) and the selected one.

#include <QList>
#include <QPointer>
#include <QWidget>

struct MainState
{
    int selectedIndex = 0;
    QList<QPointer<QWidget>> pages;
};
