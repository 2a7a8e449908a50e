#include "PreviewTemplateSerialContentPageUtil.h"

#include "AppEvents.h"
#include "DealImagesDialog.h"
#include "PreviewTemplateSerialPage.h"
#include "PreviewTemplateUtil.h"
#include "PrintFailureText.h"
#include "PrintRunEnd.h"
#include "PrinterUtil.h"
#include "PrintingDialog.h"
#include "UnfitCodesQuestion.h"
#include "WakeLock.h"
#include "WhenAnswered.h"
#include "design/BWTextEditingController.h"
#include "design/BWTranslation.h"
#include "design/dialog/BWDialogHelper.h"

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
    , _end(new PrintRunEnd({[this] { offerPrintAgain(); }, [] { dismissPreviewTemplateSerialDialog(); }}, this))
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
    _cancelRequested = false;
    _runCount = count;
    TemplateBean record = _template;
    record.editCoverData = _slots[0].cover;
    _end->begin(record, count);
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
        _end->watchJobs();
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
    _end->handingOver(page.serialValue);
    whenAnswered(job, *this, [this, run, index](PrintOutcome outcome) {
        if (run != _run)
            return;
        _end->answered(outcome);
        if (outcome != PrintOutcome::sent) {
            stopRun(_cancelRequested ? text("print_cancelled") : PrintFailureText::ofJob(outcome));
            return;
        }
        eventBus().fire(PrintingChangeEvent{});
        sendPage(run, index + 1);
    });
}

void PreviewTemplateSerialContentPageUtil::cancelRun()
{
    if (!_end->going() || _cancelRequested)
        return;
    // The step in progress gives up as soon as it can, and the run ends when it has answered: a job
    // being handed over may have reached the printer all the same, which the run's count takes in.
    _cancelRequested = true;
    PrinterUtil::cancelPrinting();
}

void PreviewTemplateSerialContentPageUtil::stopRun(const QString &reason)
{
    // Whatever of this run answers from now on is dropped.
    ++_run;
    dismissPrintingDialog();
    // Print stays off until the run's end is told.
    _end->end(reason);
}

void PreviewTemplateSerialContentPageUtil::endRun()
{
    stopRun({});
}

void PreviewTemplateSerialContentPageUtil::offerPrintAgain()
{
    _ready = true;
    updateUI();
    WakeLockUtil::disable();
}

void PreviewTemplateSerialContentPageUtil::quitRun()
{
    if (!_end->quit())
        return;
    ++_run;
    WakeLockUtil::disable();
}
