#include "DialogInfoCell.h"

#include "design/BWClick.h"
#include "design/BWTextStyle.h"

#include <QHBoxLayout>
#include <QLabel>

DialogInfoCell::DialogInfoCell(const QString &title, std::optional<QColor> color, std::function<void()> onTap,
                               QWidget *parent)
    : QWidget(parent)
{
    BWTextStyle style{13};
    if (color)
        style.color = *color;
    _title = plainLabel(title, style);
    _title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(onTap ? static_cast<QWidget *>(new BWClick(_title, std::move(onTap))) : _title);
}
