#pragma once
// The serial print preview's controller, shared by its renderer and its visible page: the 200 page
// slots the renderer fills in order as far as the count needs, the count of labels to print (1 to
// 200), the page shown and the zoom, and the run that sends the first pages, one print job a page,
// which the printing dialog's Cancel ends once the step in progress has given up. A run ends as
// every print does (PrintRunEnd): told, and kept as a print record, as the print system tells of
// its jobs. A run or a page jump that needs pages not made yet waits for them under the image
// preparation dialog and then goes on by itself.

#include "EventBus.h"
#include "PrintBean.h"
#include "PrintRaster.h"
#include "PrinterUtil.h"
#include "TemplateBean.h"
#include "state/CorvanaPreviewController.h"

#include <QFuture>
#include <QList>
#include <QObject>

#include <functional>
#include <utility>

class BWTextEditingController;
class PrintRunEnd;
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
    // The run ends, stopped early for `reason` when not empty.
    void stopRun(const QString &reason);
    void endRun();
    void offerPrintAgain();
    // The program quits before the run is over: its record is kept with the labels sent, without
    // waiting for the print system to tell of them.
    void quitRun();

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
    // one, counts one up), whether Cancel was pressed, the labels it is to send, and what it sent,
    // which ends it.
    PrintRaster _raster;
    int _run = 0;
    bool _cancelRequested = false;
    int _runCount = 0;
    PrintRunEnd *_end;
};
