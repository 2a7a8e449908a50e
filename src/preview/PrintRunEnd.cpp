#include "PrintRunEnd.h"

#include "FollowedPrint.h"
#include "KeptLabels.h"
#include "WhenAnswered.h"
#include "design/BWTranslation.h"
#include "design/dialog/BWDialogHelper.h"

#include <QStringList>

#include <utility>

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
    _sent = {record, count, {}, {}, {}};
    _going = true;
    _inFlight.reset();
    _stored.reset();
}

void PrintRunEnd::watchJobs()
{
    _printer = PrinterUtil::currentPrinter();
    _watch = PrinterUtil::watchJobs(_preview.whileSending);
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
        _sent.handedOver.append(value);
    else
        _sent.stoppedAt = std::pair(value, outcome);
}

void PrintRunEnd::end(const QString &failure)
{
    _sent.failure = failure;
    _going = false;
    _recordDue = true;
    const int ended = ++_ends;
    // Nothing is left to stop: the labels went, and the printer prints them whatever the program
    // does.
    if (_watch)
        PrinterUtil::setAtQuit(_watch, AtQuit::goesOnUntold);
    // The run counts the labels the printer kept, as the print system tells of the run's jobs now:
    // not those it dropped (a queue deleted under waiting jobs, a job cancelled at the printer), but
    // those it took although the run had stopped waiting for them. The run goes on until its record
    // is kept.
    const bool watched = _watch != nullptr;
    whenAnswered(PrinterUtil::jobFates(_watch), *this,
                 [this, ended, watched](const std::vector<pixspool::JobFate> &fates) {
                     if (ended == _ends)
                         tell(fates, watched);
                 });
}

void PrintRunEnd::tell(const std::vector<pixspool::JobFate> &fates, bool watched)
{
    const KeptLabels labels = _sent.labels(fates, watched);
    // The jobs the printer has not ended yet are followed on without the preview, which is done.
    std::shared_ptr<pixspool::JobWatch> followed = std::exchange(_watch, {});
    _preview.offerPrintAgain();
    if (_sent.whole(labels)) {
        // The labels are printed whatever becomes of the record: the preview closes either way, so
        // that it never invites a second print of the same labels, and a record that could not be
        // kept is told instead of the plain success.
        const bool recorded = keepRecord(labels);
        BWDialogHelper::showToast(text(recorded ? "success_send" : "failure_print_record"));
        FollowedPrint::follow({_sent, _printer, fates, _stored}, std::move(followed));
        _preview.close();
        return;
    }
    // Labels left out of the run (their rendering failed) are a failure to send as well; a run whose
    // every label went names only what the printer did not print.
    QStringList told;
    if (!_sent.failure.isEmpty())
        told << _sent.failure;
    else if (_sent.handedOver.size() < _sent.count)
        told << text("failure_command_send");
    told << _sent.whatBecameOf(labels);
    if (!keepRecord(labels))
        told << text("failure_print_record_unsaved");
    BWMessageAlertOptions options;
    options.hideNegative = true;
    options.keptWhole = labels.wholes();
    BWDialogHelper::showMessageAlertDialog(told.join(QLatin1Char('\n')), text("generic_sure"), {}, options);
    FollowedPrint::follow({_sent, _printer, fates, _stored}, std::move(followed));
}

bool PrintRunEnd::quit()
{
    if (!_going && !_recordDue)
        return false;
    // Whatever of the run answers from now on is dropped, and its job in progress gives up. The
    // jobs that answered sent count, the one being handed over, or one that did not answer, may or
    // may not have printed: the program does not wait for the print system to tell.
    if (_going) {
        PrinterUtil::cancelPrinting();
        if (_inFlight)
            _sent.stoppedAt = std::pair(*_inFlight, PrintOutcome::noAnswer);
    }
    ++_ends;
    _going = false;
    keepRecord(_sent.labels({}, false));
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

bool PrintRunEnd::keepRecord(const KeptLabels &labels)
{
    _recordDue = false;
    PrinterUtil::endWatch(std::exchange(_watch, {}));
    const std::optional<TemplateBean> record = _sent.recordOf(labels);
    if (!record)
        return true;
    PrintRecord::Stored stored;
    if (PrintRecord::store(*record, &stored) != PrintRecordOutcome::stored)
        return false;
    _stored = stored;
    return true;
}
