#include "KeptLabels.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

QString nameOf(const QString &value, int place)
{
    return value.isEmpty() ? QStringLiteral("#%1").arg(place + 1) : value;
}

// `text` with a word joiner at each place a line could break inside it.
QString unbroken(const QString &text)
{
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    QString whole;
    qsizetype from = 0;
    while (breaks.toNextBoundary() > 0 && breaks.position() < text.size()) {
        whole += QStringView(text).mid(from, breaks.position() - from);
        whole += QChar(0x2060);
        from = breaks.position();
    }
    whole += QStringView(text).mid(from);
    return whole;
}

} // namespace

QStringList KeptLabels::Labels::spans() const
{
    QStringList spans;
    for (qsizetype first = 0; first < places.size();) {
        qsizetype last = first;
        while (last + 1 < places.size() && places[last + 1] == places[last] + 1)
            ++last;
        const QString from = nameOf(values[first], places[first]);
        spans << (last == first ? from : QStringLiteral("%1–%2").arg(from, nameOf(values[last], places[last])));
        first = last + 1;
    }
    return spans;
}

KeptLabels KeptLabels::of(const QStringList &handedOver, const std::optional<std::pair<QString, PrintOutcome>> &stoppedAt,
                          const std::vector<pixspool::JobFate> &fates, bool watched)
{
    KeptLabels labels;
    const auto count = [&labels](const QString &value, int place, pixspool::JobFate fate) {
        Labels &kind = fate == pixspool::JobFate::kept      ? labels.kept
                       : fate == pixspool::JobFate::dropped ? labels.dropped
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

QString KeptLabels::keptWhole(const QString &message) const
{
    QStringList wholes;
    for (const Labels *labels : {&kept, &dropped, &uncertain})
        wholes << labels->spans() << labels->values;
    // The longest first: a span holds its values, which then no longer match inside it.
    std::sort(wholes.begin(), wholes.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    QString shown = message;
    for (const QString &whole : std::as_const(wholes)) {
        if (!whole.isEmpty())
            shown.replace(whole, unbroken(whole));
    }
    return shown;
}
