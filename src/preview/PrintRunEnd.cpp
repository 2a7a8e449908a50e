#include "PrintRunEnd.h"

#include "KeptLabels.h"
#include "PrintFailureText.h"
#include "PrintRecord.h"
#include "WhenAnswered.h"
#include "design/BWTranslation.h"
#include "design/dialog/BWDialogHelper.h"

#include <QScopeGuard>

namespace {

QString text(const char *key)
{
    return BWTranslation::text(QString::fromLatin1(key));
}

} // namespace

PrintRunEnd::PrintRunEnd(Preview preview, QObject *parent)
    : QObject(parent)
    , _preview(std::move(preview))
{}

PrintRunEnd::~PrintRunEnd()
{
    leave();
}

void PrintRunEnd::begin(const TemplateBean &record, int count)
{
    _record = record;
    _count = count;
    _going = true;
    _handedOver.clear();
    _inFlight.reset();
    _stoppedAt.reset();
    _failure.clear();
}

void PrintRunEnd::watchJobs()
{
    _watch = PrinterUtil::watchJobs();
}

void PrintRunEnd::handingOver(const QString &value)
{
    _inFlight = value;
}

void PrintRunEnd::answered(PrintOutcome outcome)
{
    const QString value = _inFlight.value_or(QString());
    _inFlight.reset();
    if (outcome == PrintOutcome::sent)
        _handedOver.append(value);
    else
        _stoppedAt = std::pair(value, outcome);
}

void PrintRunEnd::end(const QString &failure)
{
    _failure = failure;
    _going = false;
    _recordDue = true;
    const int ended = ++_ends;
    // The run counts the labels the printer kept, as the print system tells of the run's jobs now:
    // not those it dropped (a queue deleted under waiting jobs, a job cancelled at the printer), but
    // those it took although the run had stopped waiting for them. The run goes on until its record
    // is kept.
    const bool watched = _watch != nullptr;
    whenAnswered(PrinterUtil::jobFates(_watch), *this,
                 [this, ended, watched](const std::vector<pixspool::JobFate> &fates) {
                     if (ended == _ends)
                         tell(KeptLabels::of(_handedOver, _stoppedAt, fates, watched));
                 });
}

bool PrintRunEnd::sentWhole(const KeptLabels &labels) const
{
    return _failure.isEmpty() && _handedOver.size() == _count && labels.dropped.isEmpty() && labels.uncertain.isEmpty();
}

void PrintRunEnd::tell(const KeptLabels &labels)
{
    _preview.offerPrintAgain();
    if (sentWhole(labels)) {
        // The labels are printed whatever becomes of the record: the preview closes either way, so
        // that it never invites a second print of the same labels, and a record that could not be
        // kept is told instead of the plain success.
        const bool recorded = keepRecord(labels);
        BWDialogHelper::showToast(text(recorded ? "success_send" : "failure_print_record"));
        _preview.close();
        return;
    }
    // Labels left out of the run (their rendering failed) are a failure to send as well; a run whose
    // every label went names only what the printer did not print.
    QStringList told;
    if (!_failure.isEmpty())
        told << _failure;
    else if (_handedOver.size() < _count)
        told << text("failure_command_send");
    told << whatBecameOf(labels);
    if (!keepRecord(labels))
        told << text("failure_print_record_unsaved");
    BWMessageAlertOptions options;
    options.hideNegative = true;
    options.keptWhole = labels.wholes();
    BWDialogHelper::showMessageAlertDialog(told.join(QLatin1Char('\n')), text("generic_sure"), {}, options);
}

bool PrintRunEnd::quit()
{
    if (!_going && !_recordDue)
        return false;
    // Whatever of the run answers from now on is dropped, and its job in progress gives up. The
    // jobs that answered sent count, the one being handed over, or one that did not answer, may or
    // may not have printed: the program does not wait for the print system to tell.
    std::optional<std::pair<QString, PrintOutcome>> stoppedAt = _stoppedAt;
    if (_going) {
        PrinterUtil::cancelPrinting();
        if (_inFlight)
            stoppedAt = std::pair(*_inFlight, PrintOutcome::noAnswer);
    }
    ++_ends;
    _going = false;
    keepRecord(KeptLabels::of(_handedOver, stoppedAt, {}, false));
    return true;
}

void PrintRunEnd::leave()
{
    if (_recordDue) {
        quit();
        return;
    }
    ++_ends;
    _going = false;
    PrinterUtil::endWatch(std::exchange(_watch, {}));
}

QStringList PrintRunEnd::whatBecameOf(const KeptLabels &labels) const
{
    QStringList lines{PrintFailureText::progress(_count, labels.kept)};
    if (!labels.dropped.isEmpty())
        lines << PrintFailureText::dropped(labels.dropped);
    if (!labels.uncertain.isEmpty())
        lines << PrintFailureText::uncertain(labels.uncertain);
    return lines;
}

bool PrintRunEnd::keepRecord(const KeptLabels &labels)
{
    _recordDue = false;
    // The run is over once its record is kept, or once there is none to keep.
    const auto over = qScopeGuard([this] { PrinterUtil::endWatch(std::exchange(_watch, {})); });
    if (sentWhole(labels))
        return PrintRecord::store(_record) == PrintRecordOutcome::stored;
    // The labels kept are a print record under their spans, so that the next run can start after
    // them; its description names those that did not print and those that may not have printed.
    if (labels.kept.isEmpty() && labels.uncertain.isEmpty())
        return true;
    const QString named = labels.kept.isEmpty() || labels.kept.values.contains(QString())
                              ? QStringLiteral("%1/%2").arg(labels.kept.size()).arg(_count)
                              : labels.kept.spans().join(QStringLiteral(", "));
    TemplateBean kept = _record;
    kept.title = QStringLiteral("%1 (%2)").arg(_record.title, named);
    kept.description = whatBecameOf(labels).join(QLatin1Char('\n'));
    return PrintRecord::store(kept) == PrintRecordOutcome::stored;
}
