#include "PreviewTemplateSerialContentPageUtil.h"

#include "AppEvents.h"
#include "DealImagesDialog.h"
#include "KeptLabels.h"
#include "PreviewTemplateSerialPage.h"
#include "PreviewTemplateUtil.h"
#include "PrintFailureText.h"
#include "PrintRecord.h"
#include "PrinterUtil.h"
#include "PrintingDialog.h"
#include "UnfitCodesQuestion.h"
#include "WakeLock.h"
#include "WhenAnswered.h"
#include "design/BWTextEditingController.h"
#include "design/BWTranslation.h"
#include "design/dialog/BWDialogHelper.h"

#include <QScopeGuard>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace {

QString text(const char *key)
{
    return BWTranslation::text(QString::fromLatin1(key));
}

} // namespace

PreviewTemplateSerialContentPageUtil::PreviewTemplateSerialContentPageUtil(QObject *parent)
    : QObject(parent)
    , _count(new BWTextEditingController(QStringLiteral("1"), this))
{
}

PreviewTemplateSerialContentPageUtil::~PreviewTemplateSerialContentPageUtil()
{
    // Closed before the print system told of the run's jobs: the run's record is kept all the same.
    quitRun();
    WakeLockUtil::disable();
}

void PreviewTemplateSerialContentPageUtil::start(const TemplateBean &record)
{
    _template = record;
    _slots = PrintBean::serialPages();
    _cancelSubscription = eventBus().on<PrintCancelEvent>(this, [this](const PrintCancelEvent &) { cancelRun(); });
    eventBus().on<PrinterListChange>(this, [this](const PrinterListChange &) { updateUI(); });
    eventBus().on<AppExitEvent>(this, [this](const AppExitEvent &) { quitRun(); });
    loadPrinter();
}

int PreviewTemplateSerialContentPageUtil::countValue() const
{
    return _count->text().toInt();
}

QByteArray PreviewTemplateSerialContentPageUtil::shownCover() const
{
    const int index = _page - 1;
    return index >= 0 && index < _slots.size() ? _slots[index].cover : QByteArray();
}

int PreviewTemplateSerialContentPageUtil::pagesWanted() const
{
    return std::min(maxPages, std::max({countValue(), _wanted, 1}) + pagesAhead);
}

bool PreviewTemplateSerialContentPageUtil::needsPage(int index) const
{
    return index >= 0 && index < _slots.size() && _slots[index].cover.isEmpty();
}

bool PreviewTemplateSerialContentPageUtil::markRetried(int index)
{
    PrintBean &slot = _slots[index];
    return !std::exchange(slot.retried, true);
}

void PreviewTemplateSerialContentPageUtil::pageMade(int index, const QByteArray &cover)
{
    _slots[index].cover = cover;
    _renderedIndex = index;
    if (index == 0)
        _ready = true;
    eventBus().fire(DealImagesChangeEvent{});
    if (_wanted == index + 1)
        dismissLoadingOther();
    if (index == 0)
        updateUI();
}

void PreviewTemplateSerialContentPageUtil::dropWaitingAction()
{
    _waitingAction = {};
}

void PreviewTemplateSerialContentPageUtil::loadPrinter()
{
    PreviewTemplateUtil::loadPrinters(*this);
    updateUI();
}

void PreviewTemplateSerialContentPageUtil::updateUI()
{
    if (_update)
        _update();
}

void PreviewTemplateSerialContentPageUtil::onPrinter(QWidget *context)
{
    PreviewTemplateUtil::choosePrinter(context, *this, [this] { updateUI(); });
}

void PreviewTemplateSerialContentPageUtil::onNumChange()
{
    // The pages end at the last slot: a larger count would wait for pages that never come.
    if (countValue() > maxPages)
        _count->setText(QString::number(maxPages));
    _page = 1;
    _total = countValue();
    if (_restart)
        _restart();
    updateUI();
}

void PreviewTemplateSerialContentPageUtil::onFirstPage()
{
    if (_page == 1)
        return;
    _page = 1;
    updateUI();
}

void PreviewTemplateSerialContentPageUtil::onPrePage()
{
    if (_page <= 1)
        return;
    --_page;
    updateUI();
}

void PreviewTemplateSerialContentPageUtil::onNextPage()
{
    if (_page >= _total || _page >= maxPages)
        return;
    if (_slots[_page].cover.isEmpty()) {
        BWDialogHelper::showToast(text("dialog_waiting"));
        return;
    }
    ++_page;
    updateUI();
}

void PreviewTemplateSerialContentPageUtil::onLastPage()
{
    if (_total < 1 || _page == _total)
        return;
    _wanted = _total;
    if (_renderedIndex + 1 < _total) {
        waitForPages([this] { onLastPage(); });
        return;
    }
    _page = _total;
    updateUI();
}

void PreviewTemplateSerialContentPageUtil::onImageFit()
{
    if (PreviewTemplateUtil::zoomFit(_zoom))
        updateUI();
}

void PreviewTemplateSerialContentPageUtil::onImageBig()
{
    if (PreviewTemplateUtil::zoomIn(_zoom))
        updateUI();
}

void PreviewTemplateSerialContentPageUtil::onImageSmall()
{
    if (PreviewTemplateUtil::zoomOut(_zoom))
        updateUI();
}

void PreviewTemplateSerialContentPageUtil::waitForPages(std::function<void()> action)
{
    showDealImagesDialog(_renderedIndex + 1, text("hint_image_creating"), _total);
    _waitingAction = std::move(action);
}

void PreviewTemplateSerialContentPageUtil::dismissLoadingOther()
{
    if (!_waitingAction)
        return;
    dismissDealImagesDialog();
    // The action may open the printing dialog: it runs once the preparation dialog has gone.
    BWDialogHelper::afterClosed(this, [this] {
        _wanted = 1;
        // Taken before it runs: the action may wait again.
        if (const std::function<void()> action = std::exchange(_waitingAction, {}))
            action();
    });
}

void PreviewTemplateSerialContentPageUtil::onSend()
{
    if (!_ready)
        return;
    const int count = countValue();
    if (count < 1) {
        BWDialogHelper::showToast(text("hint_print_count"));
        return;
    }
    _wanted = count;
    if (_renderedIndex + 1 < count) {
        waitForPages([this] { onSend(); });
        return;
    }
    WakeLockUtil::enable();
    _ready = false;
    updateUI();
    showPrintingDialog(count);
    _sending = true;
    _cancelRequested = false;
    _runCount = count;
    _handedOver.clear();
    _inFlight.reset();
    _stoppedAt.reset();
    _failure.clear();
    const int run = ++_run;
    // The refusal names the printer that was asked, whatever is chosen by the time it answers.
    const QString printer = PrinterUtil::currentPrinter();
    const QFuture<PrintRasterReading> raster = PrinterUtil::printRaster(_template.height, _template.width);
    whenAnswered(raster, *this, [this, run, printer](const PrintRasterReading &reading) {
        if (run != _run)
            return;
        if (reading.largestPaper) {
            stopRun(PrintFailureText::largerThanPaper(_template.width, _template.height, printer,
                                                      *reading.largestPaper));
            return;
        }
        // No page is made for a guessed dot grid: the run ends before its first page.
        if (!reading.raster) {
            stopRun(PrintFailureText::ofRaster(reading.problem));
            return;
        }
        _raster = *reading.raster;
        askBeforeSending(run);
    });
}

void PreviewTemplateSerialContentPageUtil::askBeforeSending(int run)
{
    const auto send = [this, run] {
        _watch = PrinterUtil::watchJobs();
        sendPage(run, 0);
    };
    if (!_unfitCodesSource) {
        send();
        return;
    }
    // Every label of the run is asked about at once, before the first goes: a question after some
    // labels went would leave the user half a run either way.
    whenAnswered(_unfitCodesSource(_runCount, _raster), *this, [this, run, send](const QList<UnfitCode> &codes) {
        if (run != _run)
            return;
        if (_cancelRequested) {
            stopRun(text("print_cancelled"));
            return;
        }
        if (codes.isEmpty()) {
            send();
            return;
        }
        whenAnswered(askToPrintUnfitCodes(codes), *this, [this, run, send](bool anyway) {
            if (run != _run)
                return;
            if (anyway && !_cancelRequested)
                send();
            else
                stopRun(text("print_cancelled"));
        });
    });
}

void PreviewTemplateSerialContentPageUtil::sendPage(int run, int index)
{
    // A page whose rendering failed twice is left out; the run then reports its failure.
    while (index < _runCount && _slots[index].cover.isEmpty())
        ++index;
    if (index >= _runCount || !_printPageSource) {
        endRun();
        return;
    }
    if (_cancelRequested) {
        stopRun(text("print_cancelled"));
        return;
    }
    whenAnswered(_printPageSource(index, _raster), *this, [this, run, index](const PrintJobPage &page) {
        if (run == _run)
            sendPrintPage(run, index, page);
    });
}

void PreviewTemplateSerialContentPageUtil::sendPrintPage(int run, int index, const PrintJobPage &page)
{
    if (_cancelRequested) {
        stopRun(text("print_cancelled"));
        return;
    }
    // Every page of a run has the label's size: the first too large ends it before any is sent.
    if (page.tooLarge) {
        stopRun(text("failure_label_too_large"));
        return;
    }
    const QFuture<PrintOutcome> job = PrinterUtil::printImage(1, page.image, _template.height, _template.width);
    _inFlight = page.serialValue;
    whenAnswered(job, *this, [this, run, index, value = page.serialValue](PrintOutcome outcome) {
        if (run != _run)
            return;
        _inFlight.reset();
        if (outcome != PrintOutcome::sent) {
            _stoppedAt = std::pair(value, outcome);
            stopRun(_cancelRequested ? text("print_cancelled") : PrintFailureText::ofJob(outcome));
            return;
        }
        eventBus().fire(PrintingChangeEvent{});
        _handedOver.append(value);
        sendPage(run, index + 1);
    });
}

void PreviewTemplateSerialContentPageUtil::cancelRun()
{
    if (!_sending || _cancelRequested)
        return;
    // The step in progress gives up as soon as it can, and the run ends when it has answered: a job
    // being handed over may have reached the printer all the same, which the run's count takes in.
    _cancelRequested = true;
    PrinterUtil::cancelPrinting();
}

void PreviewTemplateSerialContentPageUtil::stopRun(const QString &reason)
{
    _failure = reason;
    endRun();
}

void PreviewTemplateSerialContentPageUtil::endRun()
{
    // Whatever of this run answers from now on is dropped.
    const int ended = ++_run;
    _sending = false;
    _recordDue = true;
    dismissPrintingDialog();
    // The run counts the labels the printer kept, as the print system tells of the run's jobs now:
    // not those it dropped (a queue deleted under waiting jobs, a job cancelled at the printer), but
    // those it took although the run had stopped waiting for them. Print stays off, and the run goes
    // on, until its record is kept.
    const bool watched = _watch != nullptr;
    whenAnswered(PrinterUtil::jobFates(_watch), *this,
                 [this, ended, watched](const std::vector<pixspool::JobFate> &fates) {
                     if (ended == _run)
                         tellEnd(KeptLabels::of(_handedOver, _stoppedAt, fates, watched));
                 });
}

bool PreviewTemplateSerialContentPageUtil::sentWhole(const KeptLabels &labels) const
{
    return _failure.isEmpty() && _handedOver.size() == _runCount && labels.dropped.isEmpty()
           && labels.uncertain.isEmpty();
}

void PreviewTemplateSerialContentPageUtil::tellEnd(const KeptLabels &labels)
{
    offerPrintAgain();
    if (sentWhole(labels)) {
        // The labels are printed whatever becomes of the record: the preview closes either way, so
        // that it never invites a second print of the same labels, and a record that could not be
        // kept is told instead of the plain success.
        const bool recorded = keepRecord(labels);
        BWDialogHelper::showToast(text(recorded ? "success_send" : "failure_print_record"));
        dismissPreviewTemplateSerialDialog();
        return;
    }
    // Pages left out of the run (their rendering failed) are a failure to send as well; a run whose
    // every label went names only what the printer did not print. The user reads how many labels
    // the printer kept, which did not print and which may not have printed, in a message that stays
    // until it is read.
    QStringList told;
    if (!_failure.isEmpty())
        told << _failure;
    else if (_handedOver.size() < _runCount)
        told << text("failure_command_send");
    told << whatBecameOf(labels);
    if (!keepRecord(labels))
        told << text("failure_print_record_unsaved");
    BWMessageAlertOptions options;
    options.hideNegative = true;
    BWDialogHelper::showMessageAlertDialog(labels.keptWhole(told.join(QLatin1Char('\n'))), text("generic_sure"), {},
                                           options);
}

void PreviewTemplateSerialContentPageUtil::offerPrintAgain()
{
    _ready = true;
    updateUI();
    WakeLockUtil::disable();
}

void PreviewTemplateSerialContentPageUtil::quitRun()
{
    if (!_sending && !_recordDue)
        return;
    // Whatever of the run answers from now on is dropped, and its job in progress gives up. The
    // jobs that answered sent count, the one being handed over, or one that did not answer, may or
    // may not have printed: the program does not wait for the print system to tell.
    std::optional<std::pair<QString, PrintOutcome>> stoppedAt = _stoppedAt;
    if (_sending) {
        PrinterUtil::cancelPrinting();
        if (_inFlight)
            stoppedAt = std::pair(*_inFlight, PrintOutcome::noAnswer);
    }
    ++_run;
    _sending = false;
    WakeLockUtil::disable();
    keepRecord(KeptLabels::of(_handedOver, stoppedAt, {}, false));
}

QStringList PreviewTemplateSerialContentPageUtil::whatBecameOf(const KeptLabels &labels) const
{
    QStringList lines{PrintFailureText::progress(_runCount, labels.kept)};
    if (!labels.dropped.isEmpty())
        lines << PrintFailureText::dropped(labels.dropped);
    if (!labels.uncertain.isEmpty())
        lines << PrintFailureText::uncertain(labels.uncertain);
    return lines;
}

bool PreviewTemplateSerialContentPageUtil::keepRecord(const KeptLabels &labels)
{
    _recordDue = false;
    // The run is over once its record is kept, or once there is none to keep.
    const auto over = qScopeGuard([this] { PrinterUtil::endWatch(std::exchange(_watch, {})); });
    if (sentWhole(labels))
        return storeRecord(_template.title) == PrintRecordOutcome::stored;
    // The labels kept are a print record under their spans, so that the next run can start after
    // them; its description names those that did not print and those that may not have printed.
    if (labels.kept.isEmpty() && labels.uncertain.isEmpty())
        return true;
    const QStringList spans = labels.kept.spans();
    const QString named = labels.kept.isEmpty() || labels.kept.values.contains(QString())
                              ? QStringLiteral("%1/%2").arg(labels.kept.size()).arg(_runCount)
                              : spans.join(QStringLiteral(", "));
    return storeRecord(QStringLiteral("%1 (%2)").arg(_template.title, named),
                       whatBecameOf(labels).join(QLatin1Char('\n')))
           == PrintRecordOutcome::stored;
}

PrintRecordOutcome PreviewTemplateSerialContentPageUtil::storeRecord(const QString &title, const QString &description)
{
    TemplateBean printed = _template;
    printed.title = title;
    if (!description.isEmpty())
        printed.description = description;
    printed.editCoverData = _slots[0].cover;
    return PrintRecord::store(printed);
}
