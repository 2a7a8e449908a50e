#pragma once
// One tab of the tab view: what the host hands over for each document it shows.

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

struct FluentTab
{
    // Made with the tab: a tab's drawn state follows this key, not its place in the list.
    quint64 key = nextKey();
    QPixmap icon;
    QString text;
    // The tab shows a close button with the kit's cross.
    bool closable = true;
    // Called when the tab is closed by its close button, the middle mouse button or the keyboard.
    std::function<void()> onClosed;
    // The page shown while the tab is selected; the tab view takes it over.
    QPointer<QWidget> body;

    static quint64 nextKey()
    {
        static quint64 last = 0;
        return ++last;
    }
};
