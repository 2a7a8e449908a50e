#include "PrintRunSent.h"

#include "PrintFailureText.h"

#include <QLatin1Char>

bool PrintRunSent::whole(const KeptLabels &labels) const
{
    return failure.isEmpty() && handedOver.size() == count && labels.dropped.isEmpty() && labels.uncertain.isEmpty();
}

QStringList PrintRunSent::whatBecameOf(const KeptLabels &labels) const
{
    QStringList lines{PrintFailureText::progress(count, labels.kept)};
    if (!labels.dropped.isEmpty())
        lines << PrintFailureText::dropped(labels.dropped);
    if (!labels.uncertain.isEmpty())
        lines << PrintFailureText::uncertain(labels.uncertain);
    return lines;
}

std::optional<TemplateBean> PrintRunSent::recordOf(const KeptLabels &labels) const
{
    if (whole(labels))
        return record;
    // The labels kept are a print record under their spans, so that the next run can start after
    // them; its description names those that did not print and those that may not have printed.
    if (labels.kept.isEmpty() && labels.uncertain.isEmpty())
        return std::nullopt;
    const QString named = labels.kept.isEmpty() || labels.kept.values.contains(QString())
                              ? QStringLiteral("%1/%2").arg(labels.kept.size()).arg(count)
                              : labels.kept.spans().join(QStringLiteral(", "));
    TemplateBean kept = record;
    kept.title = QStringLiteral("%1 (%2)").arg(record.title, named);
    kept.description = whatBecameOf(labels).join(QLatin1Char('\n'));
    return kept;
}
