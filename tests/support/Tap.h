#pragma once
// A tap on a widget: a left click in its middle, as a user presses a button, a cell or a tab.

#include <QTest>
#include <QWidget>

inline void tap(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}
