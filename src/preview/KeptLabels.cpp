#include "KeptLabels.h"

KeptLabels KeptLabels::of(const QStringList &handedOver, const std::optional<std::pair<QString, PrintOutcome>> &stoppedAt,
                          const std::vector<pixspool::JobFate> &fates, bool watched)
{
    KeptLabels labels;
    const auto count = [&labels](const QString &value, pixspool::JobFate fate) {
        if (fate == pixspool::JobFate::kept)
            labels.kept.append(value);
        else if (fate == pixspool::JobFate::unknown)
            labels.uncertain.append(value);
    };
    const auto told = [&fates](qsizetype job) { return std::size_t(job) < fates.size(); };
    // Each label that answered sent made one job, in order; a job the watch has no word of was
    // taken whole all the same.
    for (qsizetype label = 0; label < handedOver.size(); ++label)
        count(handedOver[label], told(label) ? fates[std::size_t(label)] : pixspool::JobFate::kept);
    if (stoppedAt) {
        const qsizetype job = handedOver.size();
        // A watched label that made no job sent no page: nothing of it can print. Unwatched, a job
        // that did not answer may have gone through.
        const pixspool::JobFate unwatched = !watched && stoppedAt->second == PrintOutcome::noAnswer
                                                ? pixspool::JobFate::unknown
                                                : pixspool::JobFate::dropped;
        count(stoppedAt->first, told(job) ? fates[std::size_t(job)] : unwatched);
    }
    return labels;
}
