/*
 * Builds the column of label inputs and keeps it in step with a TemplateCustomUtil, which owns the
 * state and the text fields. The two option builders bind the column count and gap inputs to that
 * controller's fields, with limits taken from its constants. Edits travel to the controller
 * through callbacks, and refresh() later reads the controller back into the cells. The constructor
 * ends with a refresh(), so the cells and the controller must exist before it runs.
 */
#include "TemplateCustomLeftBar.h"

#include "AppTranslation.h"
#include "NetJsonExtension.h"
#include "TemplateCustomCells.h"
#include "TemplateCustomInput.h"
#include "TemplateCustomUtil.h"
#include "design/BWButton.h"
#include "design/BWPalette.h"
#include "design/BWTextEditingController.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

TemplateCustomInputOptions columnsOptions(TemplateCustomUtil *util)
{
    TemplateCustomInputOptions options;
    options.lower = 1;
    options.upper = TemplateCustomUtil::maxColumns;
    options.showUnit = false;
    // Two characters are enough for the upper limit of 10.
    options.maxLength = 2;
    options.caption = translate("template_column");
    options.hint = QStringLiteral(" (")
                   + translate(QStringLiteral("hint_template_custom_column0"),
                               {QString::number(TemplateCustomUtil::maxColumns)})
                   + QLatin1Char(')');
    options.field = util->columnsField();
    // onChange() may turn the chosen specification into a custom label, because the column count
    // is part of what it compares.
    options.onChange = [util] { util->onChange(); };
    return options;
}

TemplateCustomInputOptions gapOptions(TemplateCustomUtil *util)
{
    TemplateCustomInputOptions options;
    options.lower = 0;
    // maxGap is kept in millimetres, so the limit is converted to the unit the field is typed in.
    options.upper = LengthUnits::fromMillimetres(TemplateCustomUtil::maxGap, util->unit());
    options.caption = translate("template_column_space");
    options.hint = QStringLiteral(" (")
                   + translate(QStringLiteral("hint_template_custom_column_space"),
                               {LengthUnits::written(TemplateCustomUtil::maxGap, util->unit())})
                   + QLatin1Char(')');
    options.field = util->gapField();
    // A changed gap counts at the next change of anything else.
    return options;
}

} // namespace

TemplateCustomLeftBar::TemplateCustomLeftBar(TemplateCustomUtil *util, bool editing, QWidget *parent)
    : QWidget(parent)
    , _util(util)
    , _title(new TemplateCustomTitleCell(util))
    , _type(new TemplateCustomTypeCell(util))
    , _size(new TemplateCustomSizeCell(util))
    , _shape(new TemplateCustomShapeCell(util))
    , _columns(new TemplateCustomInputInt(columnsOptions(util)))
    , _gap(TemplateCustomInput::create(gapOptions(util), util->inch()))
    , _gapSpare(new QWidget)
    , _bg(new TemplateCustomBgCell(util))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);
    column->addWidget(_title);
    column->addWidget(_type);
    column->addWidget(_size);
    column->addWidget(_shape);
    // A spacer of -6 takes the layout's usual 18 down to 12 between the shape cell and the columns
    // row.
    column->addSpacing(12 - 18);
    auto *columns = new QHBoxLayout;
    columns->setSpacing(16);
    columns->addWidget(_columns, 1);
    columns->addWidget(_gap, 1);
    columns->addWidget(_gapSpare, 1);
    column->addLayout(columns);
    column->addWidget(_bg);
    column->addStretch(1);

    BWButtonOptions send;
    send.height = 40;
    send.radius = 8;
    send.color = QColor::fromRgba(BWPalette::primary);
    send.hoverColor = QColor::fromRgba(0xFF2B62E0);
    send.textStyle = BWTextStyle{14, QFont::Medium, Qt::white};
    send.text = translate(editing ? "generic_sure" : "generic_create");
    send.cursor = Qt::PointingHandCursor;
    send.onPressed = [util] { util->onSend(); };
    _send = new BWButton(send);
    column->addWidget(_send);
    refresh();
}

void TemplateCustomLeftBar::refresh()
{
    _type->refresh();
    _size->refresh();
    _shape->refresh();
    // The gap has a meaning from two columns on. Below that the spare widget takes its place with
    // the same stretch, so the columns input keeps half of the row instead of widening.
    const bool gap = NetStringNullExtension::toInt(_util->columnsField()->text()) >= 2;
    _gap->setVisible(gap);
    _gapSpare->setVisible(!gap);
    _bg->refresh();
}
