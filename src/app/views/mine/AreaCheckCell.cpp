/*
 * Stacks a caption above a selection field and keeps pointers to both and to the field's text,
 * which the owner changes later.
 */
#include "AreaCheckCell.h"

#include "design/BWClick.h"
#include "design/BWTextStyle.h"
#include "design/dialog/BWSelectField.h"

#include <QLabel>
#include <QVBoxLayout>

AreaCheckCell::AreaCheckCell(const QString &label, const QString &text, std::function<void(QWidget *field)> onTap,
                             QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    _label = plainLabel(label, BWTextStyle{14}, this);
    column->addWidget(_label);
    // The handler reads _field when it runs, not when it is built, so it may be made before _field
    // is set below.
    const BWSelectField field = BWSelectField::make([this, onTap = std::move(onTap)] {
        if (onTap)
            onTap(_field);
    }, this);
    _field = field.click;
    _text = field.text;
    _text->setText(text);
    column->addWidget(_field);
}
