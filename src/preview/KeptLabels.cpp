#include "KeptLabels.h"

namespace {

QString nameOf(const QString &value, int place)
{
    return value.isEmpty() ? QStringLiteral("#%1").arg(place + 1) : value;
}

} // namespace

QStringList KeptLabels::Labels::spans() const
{
    QStringList spans;
    for (const QStringList &parts : spanParts())
        spans << parts.join(QString());
    return spans;
}

QList<QStringList> KeptLabels::Labels::spanParts() const
{
    QList<QStringList> spans;
    for (qsizetype first = 0; first < places.size();) {
        qsizetype last = first;
        while (last + 1 < places.size() && places[last + 1] == places[last] + 1)
            ++last;
        const QString from = nameOf(values[first], places[first]);
        spans << (last == first ? QStringList{from}
                                : QStringList{from + QStringLiteral("–"), nameOf(values[last], places[last])});
        first = last + 1;
    }
    return spans;
}

KeptLabels KeptLabels::of(const QStringList &handedOver, const std::optional<std::pair<QString, PrintOutcome>> &stoppedAt,
                          const std::vector<pixspool::JobFate> &fates, bool watched)
{
    KeptLabels labels;
    const auto count = [&labels](const QString &value, int place, pixspool::JobFate fate) {
        // A job not ended yet counts until it ends otherwise.
        Labels &kind = fate == pixspool::JobFate::kept || fate == pixspool::JobFate::waiting ? labels.kept
                       : fate == pixspool::JobFate::dropped                                  ? labels.dropped
                                                                                             : labels.uncertain;
        kind.values.append(value);
        kind.places.append(place);
    };
    const auto told = [&fates](qsizetype job) { return std::size_t(job) < fates.size(); };
    // Each label that answered sent made one job, in order; a job the watch has no word of was
    // taken whole all the same.
    for (qsizetype label = 0; label < handedOver.size(); ++label)
        count(handedOver[label], int(label), told(label) ? fates[std::size_t(label)] : pixspool::JobFate::kept);
    if (stoppedAt) {
        const qsizetype job = handedOver.size();
        // A watched label that made no job sent no page: nothing of it can print, and it is no
        // label the printer dropped either. Unwatched, a job that did not answer may have gone
        // through.
        if (told(job))
            count(stoppedAt->first, int(job), fates[std::size_t(job)]);
        else if (!watched && stoppedAt->second == PrintOutcome::noAnswer)
            count(stoppedAt->first, int(job), pixspool::JobFate::unknown);
    }
    return labels;
}

QList<QStringList> KeptLabels::wholes() const
{
    QList<QStringList> wholes;
    for (const Labels *labels : {&kept, &dropped, &uncertain}) {
        wholes << labels->spanParts();
        for (const QString &value : labels->values)
            wholes << QStringList{value};
    }
    return wholes;
}
