#pragma once
// What a serial run that stopped early left with the printer: its labels matched, in order, with
// what the print system tells of the jobs made for them. A label counts when its job is waiting,
// printing or printed; one whose job the print system cancelled or dropped does not; one it cannot
// tell of is named as a label that may not have printed.

#include "JobWatch.h"
#include "PrinterUtil.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

struct KeptLabels
{
    // The serial values (empty for a label that shows none) of the labels kept, in run order.
    QStringList kept;
    // Those of the labels that may not have printed.
    QStringList uncertain;

    // `handedOver`: the values of the labels whose jobs answered sent, in order. `stoppedAt`: the
    // label whose job answered otherwise and what it answered, when the run stopped at a job.
    // `fates`: what the watch told of the jobs made, in order; `watched`: whether there was a
    // watch (without one, the jobs that answered sent are taken as kept, and a job that did not
    // answer may or may not have printed).
    static KeptLabels of(const QStringList &handedOver, const std::optional<std::pair<QString, PrintOutcome>> &stoppedAt,
                         const std::vector<pixspool::JobFate> &fates, bool watched);
};
