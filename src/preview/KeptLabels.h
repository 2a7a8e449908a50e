#pragma once
// What a print run left with the printer: its labels matched, in order, with what the print system
// tells of the jobs made for them. A label counts when its job is waiting, printing or printed; one whose job the print system cancelled or dropped did not print; one it
// cannot tell of is named as a label that may not have printed.

#include "JobWatch.h"
#include "PrinterUtil.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

struct KeptLabels
{
    // Labels of one kind, in run order: the serial values they show (empty for a label that shows
    // none) and their places in the run (from 0).
    struct Labels
    {
        QStringList values;
        QList<int> places;

        bool isEmpty() const { return values.isEmpty(); }
        qsizetype size() const { return values.size(); }
        // Neighbours in the run as one span, "0003–0006", others apart, "0001, 0003–0006, 0009";
        // a label that shows no value by its number in the run, "#4".
        QStringList spans() const;
        // The same spans by their parts: "0003–" and "0006", or "0001" alone.
        QList<QStringList> spanParts() const;
    };

    Labels kept;
    Labels dropped;
    Labels uncertain;

    // `handedOver`: the values of the labels whose jobs answered sent, in order. `stoppedAt`: the
    // label whose job answered otherwise and what it answered, when the run stopped at a job.
    // `fates`: what the watch told of the jobs made, in order; `watched`: whether there was a
    // watch (without one, the jobs that answered sent are taken as kept, and a job that did not
    // answer may or may not have printed).
    static KeptLabels of(const QStringList &handedOver, const std::optional<std::pair<QString, PrintOutcome>> &stoppedAt,
                         const std::vector<pixspool::JobFate> &fates, bool watched);

    // The pieces of a message about these labels that a window keeps whole on a line where a line
    // can hold them (BWMessageAlertOptions::keptWhole): each span, which breaks after its dash
    // first, and each serial value.
    QList<QStringList> wholes() const;
};
