#pragma once
// What the previews tell the user when a print did not go out, or went out only in part: texts of
// the application's table, looked up when shown.

#include "PrinterUtil.h"

#include <QString>

class PrintFailureText
{
public:
    PrintFailureText() = delete;

    // Why a job was not sent.
    static QString ofJob(PrintOutcome outcome);
    // Why nothing was sent when the printer's resolution could not be read: the same text as a job
    // gets for the same cause (no answer, printer gone, cancelled).
    static QString ofRaster(PrintOutcome problem);
    // How far a serial run got: "61 of 200 labels sent, 0000 to 0060"; the range is left out when
    // no label went out or the labels show no serial value.
    static QString progress(int sent, int total, const QString &firstValue, const QString &lastValue);
};
