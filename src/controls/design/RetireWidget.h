#pragma once
// How the kit ends a widget it no longer wants. The call may come from inside an event of that
// widget, or while its window closes (hiding walks a copy of the window's children, so a child
// freed there is touched afterwards): the widget leaves the screen at once and is deleted once
// control is back in the event loop. A QPointer to it turns null then; callers forget it now.

#include <QWidget>

inline void retireWidget(QWidget *widget)
{
    if (!widget)
        return;
    widget->hide();
    widget->deleteLater();
}
