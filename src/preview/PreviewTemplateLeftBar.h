#pragma once
// The left column of both print previews: the printer cell, the count field and the Print button.
// The preview builds it once with its callbacks and hands it the values it shows whenever its own
// state changes.

#include "PreviewPrinterCell.h"
#include "design/BWDebounceClickDelegate.h"

#include <QWidget>

#include <functional>

class BWButton;
class BWTextEditingController;
class PreviewNumCell;

struct PreviewLeftBarCallbacks
{
    PreviewPrinterCallbacks printer;
    std::function<void()> onPrint;
    // Told when the count changes; may be empty.
    std::function<void()> onNumChange;
};

class PreviewTemplateLeftBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int defaultMaxNum = 999;
    static constexpr int printHeight = 40;

    // `count` belongs to the preview and must outlive the column.
    PreviewTemplateLeftBar(BWTextEditingController *count, PreviewLeftBarCallbacks callbacks,
                           int maxNum = defaultMaxNum, QWidget *parent = nullptr, BWMillisClock clock = {});

    // The printer shown (PrinterUtil's current printer) and whether Print may be pressed.
    void setValues(const QString &printerName, bool enabled);

    PreviewPrinterCell *printerCell() const { return _printer; }
    PreviewNumCell *numCell() const { return _count; }
    BWButton *printButton() const { return _print; }

private:
    PreviewPrinterCell *_printer;
    PreviewNumCell *_count;
    BWButton *_print;
};
