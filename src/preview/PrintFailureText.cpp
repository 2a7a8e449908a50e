#include "PrintFailureText.h"

#include "design/BWTranslation.h"

namespace {

QString failureText(const char *key)
{
    return BWTranslation::text(QString::fromLatin1(key));
}

} // namespace

QString PrintFailureText::ofJob(PrintOutcome outcome)
{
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

QString PrintFailureText::progress(int sent, int total, const QString &firstValue, const QString &lastValue)
{
    if (sent > 0 && !firstValue.isEmpty() && !lastValue.isEmpty())
        return failureText("print_labels_sent_range").arg(QString::number(sent), QString::number(total), firstValue, lastValue);
    return failureText("print_labels_sent").arg(QString::number(sent), QString::number(total));
}
