#pragma once
// The nearest widget of type T that holds `widget` (itself included), or null.

#include <QWidget>

template<typename T>
T *enclosingWidget(const QWidget *widget)
{
    for (QWidget *w = const_cast<QWidget *>(widget); w; w = w->parentWidget()) {
        if (auto *found = qobject_cast<T *>(w))
            return found;
    }
    return nullptr;
}
