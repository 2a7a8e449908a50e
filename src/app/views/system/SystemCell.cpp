/*
 * Lays out one settings row and keeps the label, the field and the field's text widget, so that
 * both texts can be changed later without rebuilding the row.
 */
#include "SystemCell.h"

#include "design/BWClick.h"
#include "design/BWTextStyle.h"
#include "design/dialog/BWSelectField.h"

#include <QHBoxLayout>
#include <QLabel>

SystemCell::SystemCell(const QString &label, const QString &value, std::function<void(QWidget *anchor)> onTap,
                       QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    _label = plainLabel(label, BWTextStyle{14, QFont::Normal, QColor::fromRgba(labelColor)}, this);
    _label->setMinimumWidth(labelMinimumWidth);
    row->addWidget(_label);
    // The lambda reads _field through this at the time of the tap, because _field is assigned only
    // after make has returned. An empty onTap makes a tap do nothing.
    const BWSelectField field = BWSelectField::make([this, onTap = std::move(onTap)] {
        if (onTap)
            onTap(_field);
    }, this);
    _field = field.click;
    _value = field.text;
    _value->setText(value);
    row->addWidget(_field, 1);
}

void SystemCell::setLabel(const QString &label)
{
    _label->setText(label);
}

void SystemCell::setValue(const QString &value)
{
    _value->setText(value);
}
