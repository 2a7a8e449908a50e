#pragma once
// What a print run sent, and the print record it comes to as the printer left its labels: under
// the record's title when every label went and printed, else under the spans of the labels kept,
// its description naming those that did not print and those that may not have printed; none when
// no label may have printed.

#include "JobWatch.h"
#include "KeptLabels.h"
#include "PrinterUtil.h"
#include "TemplateBean.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

struct PrintRunSent
{
    // The record as kept when every label printed.
    TemplateBean record;
    int count = 0;
    // Why the run stopped early; empty when it did not.
    QString failure;
    // The values of the labels whose jobs answered sent, in order, and the label whose job
    // answered otherwise with its answer.
    QStringList handedOver;
    std::optional<std::pair<QString, PrintOutcome>> stoppedAt;

    KeptLabels labels(const std::vector<pixspool::JobFate> &fates, bool watched) const
    {
        return KeptLabels::of(handedOver, stoppedAt, fates, watched);
    }
    // Whether every label of the run went and the printer kept them all.
    bool whole(const KeptLabels &labels) const;
    // The lines that tell how far the run got when not all its labels printed.
    QStringList whatBecameOf(const KeptLabels &labels) const;
    std::optional<TemplateBean> recordOf(const KeptLabels &labels) const;
};
