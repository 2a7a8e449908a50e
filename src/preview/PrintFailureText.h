#pragma once
// What the previews tell the user when a print did not go out, or went out only in part: texts of
// the application's table, looked up when shown.

#include "KeptLabels.h"
#include "PrinterUtil.h"

#include <QString>
#include <QStringList>

class PrintFailureText
{
public:
    PrintFailureText() = delete;

    // Why a job was not sent.
    static QString ofJob(PrintOutcome outcome);
    // Why nothing was sent when the printer's resolution could not be read: the same text as a job
    // gets for the same cause (no answer, printer gone, cancelled).
    static QString ofRaster(PrintOutcome problem);
    // How far a serial run got: "61 of 200 labels sent, 0000 to 0060", or with the spans of the
    // labels kept when some between them did not go ("5 of 8 labels sent: 1–3, 6–7"); the labels
    // are left out when none went out or they show no serial value.
    static QString progress(int total, const KeptLabels::Labels &kept);
    // The labels of a run that did not print, the print system said so: "Did not print ...: 3, 5".
    static QString dropped(const KeptLabels::Labels &labels);
    // The labels of a run that may not have printed, by the serial values they show: "Labels 3 to
    // 4 may not have printed..."; by their count when they show none.
    static QString uncertain(const KeptLabels::Labels &labels);
    // Labels of the print titled `title` that printer `printer` dropped after the print was told:
    // "Printer capture did not print these labels of "Serial" (...): 3–4".
    static QString droppedLater(const QString &printer, const QString &title, const KeptLabels::Labels &labels);
    // Printer `printer` no longer tells what became of labels of the print titled `title`.
    static QString untoldLater(const QString &printer, const QString &title);
    // Printer `printer` stopped, for `reason`, while labels of the print titled `title` wait for it.
    static QString printerStopped(const QString &printer, const QString &reason, const QString &title);
    // Why nothing was sent: the label (millimetres) is wider or longer than the largest paper the
    // printer takes (tenths of a millimetre). Both sizes in the unit the user chose.
    static QString largerThanPaper(double widthMm, double heightMm, const QString &printer,
                                   pixspool::DcPaperSize largest);
};
