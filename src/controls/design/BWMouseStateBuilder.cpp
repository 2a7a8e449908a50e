/*
 * Asks the builder for new content at the start and whenever the pointer enters or leaves.
 */
#include "BWMouseStateBuilder.h"

#include "design/RetireWidget.h"

#include <QVBoxLayout>

BWMouseStateBuilder::BWMouseStateBuilder(Builder builder, Qt::CursorShape cursor, QWidget *parent)
    : QWidget(parent)
    , _builder(std::move(builder))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setCursor(cursor);
    rebuild();
}

void BWMouseStateBuilder::enterEvent(QEnterEvent *)
{
    _hovered = true;
    rebuild();
}

void BWMouseStateBuilder::leaveEvent(QEvent *)
{
    _hovered = false;
    rebuild();
}

void BWMouseStateBuilder::rebuild()
{
    if (_content) {
        layout()->removeWidget(_content);
        retireWidget(_content);
    }
    // The builder must return a fresh widget each time, since the previous one has just been
    // retired; null leaves the area empty.
    _content = _builder(_hovered);
    if (_content)
        layout()->addWidget(_content);
}
