/*
 * Wraps a cell's content in a clickable box that fills the cell, and returns the box, which
 * belongs to the cell.
 */
#include "SceneCellFrame.h"

#include "design/BWClick.h"

#include <QVBoxLayout>

BWClick *sceneCellFrame(QWidget *cell, QWidget *content, std::function<void()> onTap, bool highlighted)
{
    // White rather than absent, so both states have the same 1-pixel border.
    const QColor border = highlighted ? QColor::fromRgba(0xFFD9D9D9) : QColor(Qt::white);
    auto *frame = new BWClick(content, std::move(onTap),
                              {.borderRadius = 8, .decoration = BWBoxDecoration{Qt::white, border, 1, 8}}, cell);
    auto *layout = new QVBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    return frame;
}
