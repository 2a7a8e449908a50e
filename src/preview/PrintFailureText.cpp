/*
 * Turns print outcomes, label lists and paper sizes into messages for the user. Each function
 * picks a key of the translation table by what is known, such as whether the labels show serial
 * values and whether these form one span or several, and fills in the values. The texts are looked
 * up on each call and nothing is kept between calls.
 */
#include "PrintFailureText.h"

#include "UnitUtil.h"
#include "design/BWTranslation.h"

namespace {

QString failureText(const char *key)
{
    return BWTranslation::text(QString::fromLatin1(key));
}

} // namespace

QString PrintFailureText::ofJob(PrintOutcome outcome)
{
    // There is no default case, so a compiler that checks enum switches can point out an outcome
    // added later. An outcome without a text of its own gets the general one below the switch.
    switch (outcome) {
    case PrintOutcome::noAnswer:
        return failureText("failure_printer_no_answer");
    case PrintOutcome::noPrinter:
        return failureText("failure_printer_gone");
    case PrintOutcome::cancelled:
        return failureText("print_cancelled");
    case PrintOutcome::sent:
    case PrintOutcome::failed:
        break;
    }
    return failureText("failure_command_send");
}

QString PrintFailureText::ofRaster(PrintOutcome problem)
{
    // No answer, a printer gone or a cancel read the same before the first page as during a run.
    if (problem == PrintOutcome::failed || problem == PrintOutcome::sent)
        return failureText("failure_resolution_unread");
    return ofJob(problem);
}

QString PrintFailureText::progress(int total, const KeptLabels::Labels &kept)
{
    const QString sent = QString::number(kept.size());
    // One empty value is enough to fall back to the bare count, since a span could not be named
    // truthfully. Returning here for an empty list also keeps first and last below from being
    // called on one.
    if (kept.isEmpty() || kept.values.contains(QString()))
        return failureText("print_labels_sent").arg(sent, QString::number(total));
    const QStringList spans = kept.spans();
    // A single span is told by its ends: 61 labels from 0000 to 0060 out of 200 fill in 61, 200,
    // 0000 and 0060.
    if (spans.size() == 1)
        return failureText("print_labels_sent_range").arg(sent, QString::number(total), kept.values.first(),
                                                          kept.values.last());
    return failureText("print_labels_sent_spans").arg(sent, QString::number(total), spans.join(QStringLiteral(", ")));
}

QString PrintFailureText::dropped(const KeptLabels::Labels &labels)
{
    return failureText("print_labels_dropped").arg(labels.spans().join(QStringLiteral(", ")));
}

QString PrintFailureText::uncertain(const KeptLabels::Labels &labels)
{
    const QStringList &values = labels.values;
    // The same fallback to a count as in progress; past this point there is at least one value and
    // none is empty.
    if (values.isEmpty() || values.contains(QString()))
        return failureText("print_labels_uncertain").arg(QString::number(values.size()));
    if (values.size() == 1)
        return failureText("print_label_uncertain").arg(values.first());
    const QStringList spans = labels.spans();
    if (spans.size() == 1)
        return failureText("print_labels_uncertain_range").arg(values.first(), values.last());
    return failureText("print_labels_uncertain_spans").arg(spans.join(QStringLiteral(", ")));
}

QString PrintFailureText::droppedLater(const QString &printer, const QString &title, const KeptLabels::Labels &labels)
{
    // The values go into one arg call, which fills all places in a single pass, so a % sequence in
    // a printer name or title is not taken for a place.
    return failureText("print_labels_dropped_later").arg(printer, title, labels.spans().join(QStringLiteral(", ")));
}

QString PrintFailureText::untoldLater(const QString &printer, const QString &title)
{
    return failureText("print_labels_untold_later").arg(printer, title);
}

QString PrintFailureText::printerStopped(const QString &printer, const QString &reason, const QString &title)
{
    return failureText("print_printer_stopped").arg(printer, reason, title);
}

QString PrintFailureText::largerThanPaper(double widthMm, double heightMm, const QString &printer,
                                          pixspool::DcPaperSize largest)
{
    // The paper comes in tenths of a millimetre and the label in millimetres. Dividing by 10.0
    // keeps the fraction: 1016 becomes 101.6.
    return failureText("failure_label_larger_than_paper")
        .arg(UnitUtil::localSizeString(widthMm, heightMm), printer,
             UnitUtil::localSizeString(largest.cx / 10.0, largest.cy / 10.0));
}
