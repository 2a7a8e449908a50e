/*
 * Lays out a heading with a refresh icon above a row with the printer box and the settings button,
 * and passes their taps to the caller's callbacks. The cell neither looks up printers nor
 * remembers the chosen one: the caller sets the name to show after a choice or a refresh. Each
 * callback is moved out of the struct into the one widget that runs it.
 */
#include "PreviewPrinterCell.h"

#include "PreviewIcons.h"
#include "design/BWButton.h"
#include "design/BWClick.h"
#include "design/BWPalette.h"
#include "design/BWTextStyle.h"
#include "design/BWTranslation.h"
#include "design/RotationAnimationTap.h"
#include "design/dialog/BWSelectField.h"
#include "fluent/FluentOneLineText.h"
#include "fluent/FluentTooltip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

PreviewPrinterCell::PreviewPrinterCell(PreviewPrinterCallbacks callbacks, QWidget *parent)
    : QWidget(parent)
{
    const BWTextStyle body{14, QFont::Normal, BWPalette::color(BWPalette::bodyText)};
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *heading = new QHBoxLayout;
    heading->setContentsMargins(0, 0, 0, 0);
    heading->setSpacing(6);
    _title = plainLabel(BWTranslation::text(QStringLiteral("generic_printer")), body, this);
    heading->addWidget(_title);
    _refresh = new RotationAnimationTap(previewIcon(QStringLiteral("preview_refresh.png")),
                                        std::move(callbacks.onRefresh));
    FluentTooltipSettings tooltip;
    tooltip.waitDurationMs = tooltipWaitMs;
    // The tooltip wraps the refresh icon, so it is the tooltip that goes into the layout, not the
    // icon.
    _tooltip = new FluentTooltip(BWTranslation::text(QStringLiteral("generic_refresh")), _refresh, tooltip, this);
    heading->addWidget(_tooltip);
    // Takes the spare width, so the icon stays right beside the title instead of moving to the far
    // edge.
    heading->addStretch(1);
    column->addLayout(heading);
    // Takes the height left between the heading and the row, which holds the box at the bottom of
    // the cell's fixed height.
    column->addStretch(1);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // The box: the printer's name on one line, cut with an ellipsis, and the down arrow.
    auto *content = new QWidget;
    auto *inside = new QHBoxLayout(content);
    inside->setContentsMargins(10, 0, 10, 0);
    inside->setSpacing(6);
    _text = new FluentOneLineText({}, content);
    BWTextStyle{12, QFont::Normal, BWPalette::color(BWPalette::bodyText)}.applyTo(_text);
    // The stretch factor gives the name all the width the arrow leaves, so a long name is cut
    // before it can push the arrow out.
    inside->addWidget(_text, 1);
    auto *arrow = new QLabel(content);
    arrow->setPixmap(previewIcon(QStringLiteral("arrow_data_down.png"), 12));
    inside->addWidget(arrow);
    BWClick::Options look;
    look.borderRadius = 5;
    look.decoration = BWBoxDecoration{BWPalette::color(BWSelectField::fill), BWPalette::color(BWPalette::fieldBorder),
                                      1, 5};
    _box = new BWClick(
        content,
        [this, onChoose = std::move(callbacks.onChoose)] {
            if (onChoose)
                onChoose(_box);
        },
        look, this);
    _box->setFixedHeight(boxHeight);
    // The box takes the width the settings button leaves; a longer translation on the button
    // narrows the box, not the other way round.
    row->addWidget(_box, 1);

    BWButtonOptions settings;
    settings.onPressed = std::move(callbacks.onSettings);
    settings.text = BWTranslation::text(QStringLiteral("print_printer_setting"));
    settings.textStyle = BWTextStyle{12, QFont::Normal, BWPalette::color(BWPalette::primary)};
    settings.border = BWButtonBorder{BWPalette::color(BWPalette::primary), 1};
    settings.radius = 5;
    // The same height as the printer box, so that the two line up in the row.
    settings.height = boxHeight;
    settings.contentPadding = QMargins(10, 0, 10, 0);
    _settings = new BWButton(settings, this);
    row->addWidget(_settings);
    column->addLayout(row);

    setFixedHeight(cellHeight);
}

// The hint is only shown text: a caller that needs to know whether a printer is chosen must keep
// that itself and not read it back from the label.
void PreviewPrinterCell::setPrinterName(const QString &name)
{
    _text->setText(name.isEmpty() ? BWTranslation::text(QStringLiteral("hint_choose")) : name);
}
