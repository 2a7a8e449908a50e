/*
 * Builds the scroll area for a page's content and replaces one view by another in a layout.
 */
#include "BWPageContent.h"

#include <QBoxLayout>
#include <QScrollArea>

QScrollArea *verticalScroll(QWidget *content)
{
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    return scroll;
}

void swapPageContent(QBoxLayout *layout, int index, QWidget *&current, QWidget *next)
{
    if (current) {
        layout->removeWidget(current);
        // deleteLater() waits for the event loop; until then the old view, out of the layout,
        // would still be visible.
        current->hide();
        current->deleteLater();
    }
    current = next;
    layout->insertWidget(index, next, 1);
}
