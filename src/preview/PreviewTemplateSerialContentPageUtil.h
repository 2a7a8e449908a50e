#pragma once
// The serial print preview's controller, shared by its renderer and its visible page: the 200 page
// slots the renderer fills in order as far as the count needs, the count of labels to print (1 to
// 200), the page shown and the zoom, and the run that sends the first pages, one print job a page,
// which the printing dialog's Cancel ends once the step in progress has given up. When a run ends,
// it asks the print system what became of its jobs; unless every label went and the printer kept
// them all, it says in a message that stays until it is read how many labels the printer kept,
// which serial values they carry, which labels did not print and which may not have printed. Either
// way it keeps that as a print record, and only then is the run over; a run the program quits
// during (or the preview goes during) is kept with what it knows by then. A run or a page jump that
// needs pages not made yet waits for them under the image preparation dialog and then goes on by
// itself.

#include "EventBus.h"
#include "JobWatch.h"
#include "PrintBean.h"
#include "PrintRecord.h"
#include "PrintRaster.h"
#include "PrinterUtil.h"
#include "TemplateBean.h"
#include "state/CorvanaPreviewController.h"

#include <QFuture>
#include <QList>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class BWTextEditingController;
struct KeptLabels;
class QWidget;

class PreviewTemplateSerialContentPageUtil : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxPages = PrintBean::serialPageCount;
    // Pages made beyond the count, so that paging and a slightly larger count find them made.
    static constexpr int pagesAhead = 5;

    explicit PreviewTemplateSerialContentPageUtil(QObject *parent = nullptr);
    // Releases the wake lock a cancelled run left on, and keeps the record of a run not over yet.
    ~PreviewTemplateSerialContentPageUtil() override;

    // The page's start: takes the record, makes the slots, hears PrintCancelEvent, loads the
    // printers.
    void start(const TemplateBean &record);

    const TemplateBean &templateBean() const { return _template; }
    BWTextEditingController *countController() const { return _count; }
    double zoom() const { return _zoom; }
    int total() const { return _total; }
    // The page shown, from 1.
    int page() const { return _page; }
    bool ready() const { return _ready; }
    int renderedIndex() const { return _renderedIndex; }
    const QList<PrintBean> &pages() const { return _slots; }
    // The count field's number; 0 when it is empty.
    int countValue() const;
    // The cover of the page shown; empty until it is made.
    QByteArray shownCover() const;

    void setUpdateCallback(std::function<void()> update) { _update = std::move(update); }
    // Set by the renderer: takes rendering on when the count changed.
    void setRestartHook(std::function<void()> restart) { _restart = std::move(restart); }
    // Set by the renderer: makes the print job's page of a slot for the printer's raster.
    using PrintPageSource = std::function<QFuture<PrintJobPage>(int index, const PrintRaster &raster)>;
    void setPrintPageSource(PrintPageSource source) { _printPageSource = std::move(source); }
    // Set by the renderer: finds the codes that do not print as their boxes show on the printer's
    // raster on any of the run's first `count` labels.
    using UnfitCodesSource = std::function<QFuture<QList<UnfitCode>>(int count, const PrintRaster &raster)>;
    void setUnfitCodesSource(UnfitCodesSource source) { _unfitCodesSource = std::move(source); }

    // The renderer's side: how many slots from the first are to be made (the count, at least 1,
    // and a few ahead), whether slot `index` (from 0) still needs its images, marking a failed
    // capture, and storing a made page.
    int pagesWanted() const;
    bool needsPage(int index) const;
    // True the first time for a slot: its capture may be tried once more.
    bool markRetried(int index);
    void pageMade(int index, const QByteArray &cover);
    void dropWaitingAction();

    void loadPrinter();
    void updateUI();
    void onPrinter(QWidget *context);
    void onNumChange();
    void onFirstPage();
    void onPrePage();
    void onNextPage();
    void onLastPage();
    void onImageFit();
    void onImageBig();
    void onImageSmall();
    void onSend();
    void dismissLoadingOther();

private:
    void waitForPages(std::function<void()> action);
    // The steps of run `run`, each dropped once that run has ended.
    // Asks about the codes that do not print as their boxes show on any of the run's labels before
    // the first goes, and sends the run when there are none or the user prints them anyway.
    void askBeforeSending(int run);
    void sendPage(int run, int index);
    void sendPrintPage(int run, int index, const PrintJobPage &page);
    // The printing dialog's Cancel: the step in progress gives up, and the run ends when it answers.
    void cancelRun();
    void stopRun(const QString &reason);
    void endRun();
    void offerPrintAgain();
    // Whether every label of the run went and the printer kept them all.
    bool sentWhole(const KeptLabels &labels) const;
    // What the run tells once the print system told of its jobs: the success, or the message of a
    // run whose labels did not all print; and its print record.
    void tellEnd(const KeptLabels &labels);
    // The program quits before the run is over: its record is kept with the labels sent, without
    // waiting for the print system to tell of them.
    void quitRun();
    // The lines that tell how far a run got when not all its labels printed, for its message and
    // its record.
    QStringList whatBecameOf(const KeptLabels &labels) const;
    // The print record of the run: under the template's title when every label printed, else
    // under the spans of the labels kept; none when no label may have printed. True when there was
    // none to keep or it was stored. The run is over then.
    bool keepRecord(const KeptLabels &labels);
    // A print record of the labels sent, under `title`.
    PrintRecordOutcome storeRecord(const QString &title, const QString &description = {});

    TemplateBean _template;
    BWTextEditingController *_count;
    double _zoom = 1.0;
    int _total = 1;
    int _page = 1;
    int _wanted = 1;
    std::function<void()> _waitingAction;
    int _renderedIndex = 0;
    QList<PrintBean> _slots;
    bool _ready = false;
    std::function<void()> _update;
    std::function<void()> _restart;
    PrintPageSource _printPageSource;
    UnfitCodesSource _unfitCodesSource;
    EventSubscription _cancelSubscription;

    // The run being sent, made for the printer's raster: its number (every run, and the end of
    // one, counts one up), whether its labels are being sent, whether it has ended without its
    // record kept yet, whether Cancel was pressed, the labels it is to send, the serial values of
    // the labels whose jobs answered sent, the label whose job answered otherwise with its answer,
    // the watch of its jobs, and why it stopped early (the text the user reads), or empty.
    PrintRaster _raster;
    int _run = 0;
    bool _sending = false;
    bool _recordDue = false;
    bool _cancelRequested = false;
    int _runCount = 0;
    QStringList _handedOver;
    // The value of the label whose job is being handed over.
    std::optional<QString> _inFlight;
    std::optional<std::pair<QString, PrintOutcome>> _stoppedAt;
    std::shared_ptr<pixspool::JobWatch> _watch;
    QString _failure;
};
