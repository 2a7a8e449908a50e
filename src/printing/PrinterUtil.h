#pragma once
// The application's printer state and its only door to the printing package: the installed printers
// with the printers of supported models first, the current printer every print goes to (never
// stored on disk), the folder of saved printer preferences, the current printer's preferences
// dialog and its dot grid, and printing one painted page in a background worker. The print
// system is asked only in workers (a slow or unreachable one never holds the window); the state
// lives on the user-interface thread.

#include "Pixspool.h"
#include "PrintRaster.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QImage;
class QObject;

// How a print request ended.
enum class PrintOutcome {
    sent,
    // The print system refused it, or it could not be made.
    failed,
    // The print system did not answer within its wait, or could not be reached.
    noAnswer,
    // The print system has no such printer (any more).
    noPrinter,
    // cancelPrinting stopped it.
    cancelled,
};

// What quitting the program does to a print whose jobs are watched.
enum class AtQuit {
    // It stops sending; the labels sent are kept in the print records.
    stops,
    // Its job, still being handed over, goes on: it may print, without a print record.
    goesOnUnrecorded,
    // Its labels went: the printer prints them all the same, no longer followed, and the print
    // record keeps them as printed.
    goesOnUntold,
    // Its labels went, and the printer has stopped with them waiting: they print once it prints
    // again, no longer followed, and the print record keeps them as printed.
    waitsOnStoppedPrinter,
};

// The current printer's dot grid as read for a print, or why it could not be read.
struct PrintRasterReading
{
    std::optional<PrintRaster> raster;
    PrintOutcome problem = PrintOutcome::failed;
    // The printer's largest paper (tenths of a millimetre), told when the label is wider or longer:
    // then there is no raster, and nothing is to be sent.
    std::optional<pixspool::DcPaperSize> largestPaper;
};

class PrinterUtil
{
public:
    // The job handed to the worker, which gets its own copy.
    struct PrinterBean
    {
        QString printer;
        QString folder;
        std::vector<pixspool::PImage> images;
        int copies = 1;
        std::optional<int> paperWidth;
        std::optional<int> paperLength;
    };

    // Keeps the application's internal folder (the per-user application folder) as the
    // preferences folder. Once, after local storage opened.
    static void init();
    // Asks the print system for its printers in a worker, then, on the interface thread, rebuilds
    // the list, makes the system's default current while no printer is or when the current one is
    // no longer listed (a toast tells which printer went and which took its place), and fires
    // PrinterListChange. A print system that did not answer changes neither the list nor the
    // current printer (listAnswered tells it), and PrinterListChange comes all the same. The future
    // finishes once the answer is taken; a load overtaken by a later one (or by clear) changes
    // nothing and fires nothing.
    static QFuture<void> loadData();

    static const QStringList &printers();
    // False while the latest load got no answer from the print system: the list and the current
    // printer are those from before it.
    static bool listAnswered();
    static const QString &currentPrinter();
    // Fires CurrentPrinterChange when the name differs from the current one.
    static void setCurrentPrinter(const QString &name);
    static const QString &preferencesFolder();

    // The current printer's preferences dialog; `closed` runs once it has closed (at once when no
    // printer is current).
    static void preferences(std::function<void()> closed = {});

    // The dot grid of the current printer: the resolution its preferences hold, else its default
    // from the print system, and whether it prints black dots only. The label images' raster when
    // there is no current printer or the printer tells no resolution. No raster, only the reason,
    // when the resolution could not be read: a page is never made for a guessed dot grid. No raster
    // either for a label (its size in millimetres, height first) wider or longer than the largest
    // paper the printer states it takes. Asked in a worker.
    static QFuture<PrintRasterReading> printRaster(double heightMm, double widthMm);
    // Prints one page as painted for the current printer's raster (one bit a dot with colour index
    // 1 black, or any other format, taken as colour) on a label of the given size in millimetres,
    // height first; a size of 0 prints on the paper of the printer's preferences. Failed at once
    // without a current printer or for a null page; else the worker's answer, failed also when the
    // worker itself failed.
    static QFuture<PrintOutcome> printImage(int copies, const QImage &page, double heightMm, double widthMm);
    // The worker's entry.
    static PrintOutcome _printImage(pixspool::Pixspool &package, const PrinterBean &job);
    // Every print asked for so far gives up: a job not yet handed over whole is cancelled, and its
    // future (and a resolution still being read) answers cancelled, failed or sent, as far as it
    // got. Later prints are not affected.
    static void cancelPrinting();

    // Follows the jobs of the current printer's prints from now on (pixspool::Pixspool::watchJobs),
    // for a print that a quit would end as `atQuit` says; none without a current printer or from a
    // package that cannot follow its jobs.
    static std::shared_ptr<pixspool::JobWatch> watchJobs(AtQuit atQuit);
    // A quit would now end the print of the watch as `atQuit` says.
    static void setAtQuit(const std::shared_ptr<pixspool::JobWatch> &watch, AtQuit atQuit);
    // What became of the watched jobs, asked in a worker once the run's last job has answered. No
    // fates when the watch could not be asked. The run goes on until its watch ends.
    static QFuture<std::vector<pixspool::JobFate>> jobFates(std::shared_ptr<pixspool::JobWatch> watch);
    // After jobFates: the watched jobs still waiting or printing are followed on with every other
    // print's (pixspool::JobWatch::follow), and `heard` runs on the interface thread with each news
    // of them while `receiver` lives, the last one over; over, with no fates, when the watch could
    // not be asked.
    static void followJobs(std::shared_ptr<pixspool::JobWatch> watch, QObject *receiver,
                           std::function<void(const pixspool::JobsFollowed &)> heard);
    // The print of the watch is over (its record kept, its jobs no longer followed): the watch
    // ends, in a worker.
    static void endWatch(std::shared_ptr<pixspool::JobWatch> watch);
    // Whether a print is going: a watch was handed out that has not ended since.
    static bool printing();
    // What a quit would do to each print going, in the order they began.
    static QList<AtQuit> atQuit();

    // The supported models' printers in the models' order (exact names, first occurrence), then
    // the others in the system's order.
    static QStringList orderPrinters(const QStringList &installed, const QStringList &models);
    // A label size in millimetres as tenths of a millimetre, to the nearest; none unless positive.
    static std::optional<int> tenthsOfMillimetres(double millimetres);
    // A painted page as the package takes it, its pixels copied.
    static pixspool::PImage pixelsOf(const QImage &page);

    // The printing package in use; the system's until another is installed.
    static pixspool::Pixspool &package();
    static void setPackage(std::shared_ptr<pixspool::Pixspool> package);
    // Forgets the list, the current printer, the folder and an installed package (between tests).
    static void clear();
};
