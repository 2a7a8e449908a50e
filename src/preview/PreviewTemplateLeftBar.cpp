/*
 * Stacks the printer cell, the copies field and the print button in one column and hands each its
 * part of the callbacks. The count lives in the caller's controller, so `setValues` sets only the
 * printer name and whether printing is possible.
 */
#include "PreviewTemplateLeftBar.h"

#include "PreviewNumCell.h"
#include "design/BWButton.h"
#include "design/BWPalette.h"
#include "design/BWTranslation.h"

#include <QVBoxLayout>

PreviewTemplateLeftBar::PreviewTemplateLeftBar(BWTextEditingController *count, PreviewLeftBarCallbacks callbacks,
                                               int maxNum, QWidget *parent, BWMillisClock clock)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(24);
    _printer = new PreviewPrinterCell(std::move(callbacks.printer), this);
    column->addWidget(_printer);
    _count = new PreviewNumCell(count, maxNum, BWTranslation::text(QStringLiteral("print_copies")),
                                std::move(callbacks.onNumChange), this, std::move(clock));
    column->addWidget(_count);
    // Takes the spare height, which keeps the print button at the bottom of the column.
    column->addStretch(1);

    BWButtonOptions print;
    print.onPressed = std::move(callbacks.onPrint);
    print.text = BWTranslation::text(QStringLiteral("generic_print"));
    print.textStyle = BWTextStyle{15, QFont::DemiBold, Qt::white};
    print.color = BWPalette::color(BWPalette::primary);
    print.radius = 5;
    print.height = printHeight;
    _print = new BWButton(print, this);
    column->addWidget(_print);
}

void PreviewTemplateLeftBar::setValues(const QString &printerName, bool enabled)
{
    _printer->setPrinterName(printerName);
    // Only the print button is disabled; the printer and the count can still be changed, so the
    // user can choose another printer.
    _print->setDisabled(!enabled);
}
