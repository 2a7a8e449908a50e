#pragma once
// Size limits of a box: the least and the most width and height it may take.

#include <QSize>
#include <QWidget>

struct BoxConstraints
{
    int minWidth = 0;
    int maxWidth = QWIDGETSIZE_MAX;
    int minHeight = 0;
    int maxHeight = QWIDGETSIZE_MAX;

    QSize bound(QSize size) const
    {
        return size.expandedTo(QSize(minWidth, minHeight)).boundedTo(QSize(maxWidth, maxHeight));
    }
    void applyTo(QWidget *widget) const
    {
        widget->setMinimumSize(minWidth, minHeight);
        widget->setMaximumSize(maxWidth, maxHeight);
    }
};
