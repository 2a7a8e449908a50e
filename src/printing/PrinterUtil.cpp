/*
 * Keeps the printer list, the current printer and the running print watches in one record, and
 * sends listing, reading, printing and job queries to worker threads. A request copies on the
 * interface thread what its worker needs: names, a shared hold on the package and the cancel
 * count. Workers never touch the record; what changes it is posted back to the interface thread,
 * so it needs no lock, while the cancel count, read on both sides, is atomic. A load's number and
 * a print's cancel count tell an answer that has been overtaken from one that still holds.
 */
#include "PrinterUtil.h"

#include "AppEvents.h"
#include "AppUtil.h"
#include "CacheHelper.h"
#include "EventBus.h"
#include "PrintSystemError.h"
#include "SystemPixspool.h"
#include "WhenAnswered.h"
#include "design/BWTranslation.h"
#include "design/dialog/BWDialogHelper.h"

#include <QCoreApplication>
#include <QDebug>
#include <QImage>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>

namespace {

// Nothing in here is locked: it is read and written on the interface thread, and workers are given
// copies of the fields they need.
struct State
{
    QStringList printers;
    QString currentPrinter;
    QString folder;
    std::shared_ptr<pixspool::Pixspool> package;
    // The watches of the prints going: handed out, not ended yet, and what a quit does to each.
    std::vector<std::pair<std::weak_ptr<pixspool::JobWatch>, AtQuit>> watches;
    // Counts the list loads: only the latest one's answer is taken.
    int loads = 0;
    // True from the start, so that a print answered before the first load does not make
    // heardFromPrintSystem ask for the list.
    bool listAnswered = true;
};

State &state()
{
    // Built by the first call, so it does not depend on the order in which other statics are set
    // up.
    static State instance;
    return instance;
}

std::string utf8(const QString &text)
{
    return text.toStdString();
}

// Counts cancelPrinting: a worker that starts after a cancel of its print does not start the job.
std::atomic<unsigned> &cancels()
{
    // Only a change of the count matters: a request keeps the value it began with and compares it
    // later, so a cancel reaches earlier requests and leaves later ones alone.
    static std::atomic<unsigned> count{0};
    return count;
}

// Every problem other than noAnswer is told as a missing printer, so a new kind of problem needs
// its own case here.
PrintOutcome outcomeOf(pixspool::PrintProblem problem)
{
    return problem == pixspool::PrintProblem::noAnswer ? PrintOutcome::noAnswer : PrintOutcome::noPrinter;
}

// The current printer is gone from the list: the default takes its place, or none, and the user is
// told, so that whatever names the printer (the status bar, a preview) names the same one.
void replaceGonePrinter(const QString &gone, const QString &replacement)
{
    // Set before the toast, so that listeners of CurrentPrinterChange already show the replacement
    // when the user reads of it.
    PrinterUtil::setCurrentPrinter(replacement);
    const QString told = replacement.isEmpty()
                             ? BWTranslation::text(QStringLiteral("print_printer_gone_none")).arg(gone)
                             : BWTranslation::text(QStringLiteral("print_printer_gone")).arg(gone, replacement);
    BWDialogHelper::showToast(told);
}

// A print the print system answered while the printer list says it did not: the list is asked
// again, on the interface thread, so that it and the no-answer note follow the answer.
void heardFromPrintSystem(PrintOutcome outcome)
{
    // Neither outcome proves an answer: a cancelled request may have stopped before it asked the
    // print system anything.
    if (outcome == PrintOutcome::noAnswer || outcome == PrintOutcome::cancelled)
        return;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] {
        // The flag is tested inside the posted call, not in the worker, because the state belongs
        // to the interface thread and may have changed by then.
        if (!state().listAnswered)
            (void)PrinterUtil::loadData();
    });
}

// The run of the watch is no longer going.
void runEnded(const pixspool::JobWatch &ended)
{
    // Entries whose watch is already destroyed go in the same pass. The lock keeps a living watch
    // from being destroyed while its address is compared.
    std::erase_if(state().watches, [&ended](const auto &watch) {
        const std::shared_ptr<pixspool::JobWatch> held = watch.first.lock();
        return !held || held.get() == &ended;
    });
}

void endInWorker(std::shared_ptr<pixspool::JobWatch> watch)
{
    // Nobody waits for it: a print system that missed it forgets the watch on its own in time.
    (void)QtConcurrent::run([watch = std::move(watch)]() {
        // The future is dropped, so an exception left in it would go unseen; it is logged here
        // instead.
        try {
            watch->end();
        } catch (const std::exception &error) {
            qWarning() << "ending the watch of the jobs failed:" << error.what();
        }
    });
}

} // namespace

void PrinterUtil::init()
{
    state().folder = CacheHelper::internalPath();
}

QFuture<void> PrinterUtil::loadData()
{
    // The load keeps its own number: if this one is 5 and another makes the count 6 before the
    // answer comes, 5 no longer matches and the answer is dropped.
    const int load = ++state().loads;
    package();
    using Answer = std::optional<pixspool::Pixspool::PrinterList>;
    // The call to package() before this makes sure the captured pointer is not null, and the
    // worker's own share keeps the package alive if setPackage replaces it meanwhile.
    QFuture<Answer> listed = QtConcurrent::run([package = state().package]() -> Answer {
        try {
            return package->printerList();
        } catch (const std::exception &error) {
            qWarning() << "listing printers failed:" << error.what();
            // Kept apart from an empty list, which is an answer and does clear the printers.
            return std::nullopt;
        }
    });
    return whenAnswered(listed, *QCoreApplication::instance(), [load](const Answer &answer) {
        if (load != state().loads)
            return;
        // Set before any event is fired, so that listeners of PrinterListChange read the flag that
        // belongs to this answer.
        state().listAnswered = answer.has_value();
        // No answer tells of no printer that went: the list and the chosen printer stay.
        if (!answer) {
            eventBus().fire(PrinterListChange{});
            return;
        }
        const pixspool::Pixspool::PrinterList &found = *answer;
        QStringList installed;
        for (const std::string &name : found.printers)
            installed.append(QString::fromStdString(name));
        // The new list has to be in place before the current printer is looked up in it below.
        state().printers = orderPrinters(installed, AppUtil::printer_config_names());
        // Without a system default this is empty: no printer becomes current, and one that is gone
        // leaves none in its place.
        const QString systemDefault = QString::fromStdString(found.defaultPrinter.value_or(std::string()));
        // A copy, not a reference: replaceGonePrinter overwrites the state's name and still needs
        // the old one for its toast.
        const QString current = state().currentPrinter;
        if (current.isEmpty())
            setCurrentPrinter(systemDefault);
        else if (!state().printers.contains(current))
            replaceGonePrinter(current, systemDefault);
        eventBus().fire(PrinterListChange{});
    });
}

const QStringList &PrinterUtil::printers()
{
    return state().printers;
}

bool PrinterUtil::listAnswered()
{
    return state().listAnswered;
}

// The reference is to the state itself and reads the new name after a change, so a caller that
// needs the old name copies it first.
const QString &PrinterUtil::currentPrinter()
{
    return state().currentPrinter;
}

void PrinterUtil::setCurrentPrinter(const QString &name)
{
    // An unchanged name fires nothing, which also keeps a listener that sets the same name again
    // from looping.
    if (name == state().currentPrinter)
        return;
    state().currentPrinter = name;
    eventBus().fire(CurrentPrinterChange{});
}

const QString &PrinterUtil::preferencesFolder()
{
    return state().folder;
}

void PrinterUtil::preferences(std::function<void()> closed)
{
    // Calling an empty std::function throws, so a missing callback becomes one that does nothing.
    if (!closed)
        closed = [] {};
    if (state().currentPrinter.isEmpty()) {
        closed();
        return;
    }
    package().preferences(utf8(state().currentPrinter), utf8(state().folder), std::move(closed));
}

QFuture<PrintRasterReading> PrinterUtil::printRaster(double heightMm, double widthMm)
{
    if (state().currentPrinter.isEmpty())
        return QtFuture::makeReadyFuture(PrintRasterReading{PrintRaster::labelImageRaster()});
    package();
    // The request is fixed here on the interface thread, so choosing another printer later does
    // not change it. A size that is not positive becomes 0 and so is not refused as too large.
    const auto read = [printer = utf8(state().currentPrinter), folder = utf8(state().folder),
                       package = state().package, asked = cancels().load(),
                       width = tenthsOfMillimetres(widthMm).value_or(0),
                       length = tenthsOfMillimetres(heightMm).value_or(0)]() -> PrintRasterReading {
        // The pool may start the worker long after the request, so a cancel in between is caught
        // before the print system is asked.
        if (cancels() != asked)
            return {std::nullopt, PrintOutcome::cancelled};
        try {
            // Both sides are in tenths of a millimetre: a label 110 mm wide is 1100 and is refused
            // by a largest width of 1040. A package that states no largest paper refuses no size
            // here.
            if (const std::optional<pixspool::DcPaperSize> largest = package->largestPaper(printer);
                largest && (width > largest->cx || length > largest->cy))
                return {std::nullopt, PrintOutcome::failed, largest};
            const std::optional<pixspool::PrintResolution> resolution = package->printResolution(printer, folder);
            if (!resolution)
                return {PrintRaster::labelImageRaster()};
            // Both directions need dots for a page to be painted; otherwise the warning is logged
            // and the failure at the end is returned.
            if (resolution->dotsPerInchX > 0 && resolution->dotsPerInchY > 0)
                return {PrintRaster{double(resolution->dotsPerInchX), double(resolution->dotsPerInchY),
                                    !resolution->colour}};
            qWarning() << "the printer tells a resolution of no dots:" << resolution->dotsPerInchX << "x"
                       << resolution->dotsPerInchY;
        } catch (const pixspool::PrintSystemError &error) {
            qWarning() << "reading the printer's resolution failed:" << error.what();
            // Once the count has moved, a failure is told as cancelled, whatever the print system
            // gave as its reason.
            return {std::nullopt, cancels() != asked ? PrintOutcome::cancelled : outcomeOf(error.problem())};
        } catch (const std::exception &error) {
            qWarning() << "reading the printer's resolution failed:" << error.what();
        }
        return {std::nullopt, cancels() != asked ? PrintOutcome::cancelled : PrintOutcome::failed};
    };
    return QtConcurrent::run([read]() {
        PrintRasterReading reading = read();
        // Nothing was printed here: sent only tells heardFromPrintSystem that the print system has
        // answered.
        heardFromPrintSystem(reading.raster ? PrintOutcome::sent : reading.problem);
        return reading;
    });
}

QFuture<PrintOutcome> PrinterUtil::printImage(int copies, const QImage &page, double heightMm, double widthMm)
{
    if (state().currentPrinter.isEmpty() || page.isNull())
        return QtFuture::makeReadyFuture(PrintOutcome::failed);
    // The bean takes the width before the length, the reverse of this method's height and width.
    PrinterBean job{state().currentPrinter,       state().folder, {}, copies, tenthsOfMillimetres(widthMm),
                    tenthsOfMillimetres(heightMm)};
    package();
    // The worker holds the package, so one replaced meanwhile outlives the job; it copies the
    // pixels out of its own (shared, read-only) copy of the page.
    return QtConcurrent::run([job = std::move(job), page, package = state().package,
                              asked = cancels().load()]() mutable {
        if (cancels() != asked)
            return PrintOutcome::cancelled;
        try {
            // Converting and copying the pixels here keeps that work off the interface thread; the
            // lambda is mutable because the job receives them.
            job.images.push_back(pixelsOf(page));
            const PrintOutcome outcome = _printImage(*package, job);
            heardFromPrintSystem(outcome);
            // A refusal after a cancel is put down to the cancel, but a job that was sent stays
            // sent, since it did go out.
            return outcome == PrintOutcome::failed && cancels() != asked ? PrintOutcome::cancelled : outcome;
        } catch (const pixspool::PrintSystemError &error) {
            qWarning() << "print job failed:" << error.what();
            heardFromPrintSystem(outcomeOf(error.problem()));
            return cancels() != asked ? PrintOutcome::cancelled : outcomeOf(error.problem());
        } catch (const std::exception &error) {
            qWarning() << "print job failed:" << error.what();
            return PrintOutcome::failed;
        }
    });
}

PrintOutcome PrinterUtil::_printImage(pixspool::Pixspool &package, const PrinterBean &job)
{
    // Only the first image of the bean is printed, and a bean without one fails before the package
    // is called.
    if (job.images.empty())
        return PrintOutcome::failed;
    return package.printImage(utf8(job.printer), job.images.front(), utf8(job.folder), job.copies, job.paperLength,
                              job.paperWidth)
               ? PrintOutcome::sent
               : PrintOutcome::failed;
}

void PrinterUtil::cancelPrinting()
{
    // Counted before the jobs are cancelled: a worker starting between the two steps then sees the
    // new count and sends nothing.
    ++cancels();
    package().cancelJobs();
}

std::shared_ptr<pixspool::JobWatch> PrinterUtil::watchJobs(AtQuit atQuit)
{
    if (state().currentPrinter.isEmpty())
        return nullptr;
    std::shared_ptr<pixspool::JobWatch> watch = package().watchJobs(utf8(state().currentPrinter));
    // The list holds the watch weakly, so a watch whose last owner drops it stops counting as a
    // print even without endWatch.
    if (watch)
        state().watches.emplace_back(watch, atQuit);
    return watch;
}

void PrinterUtil::setAtQuit(const std::shared_ptr<pixspool::JobWatch> &watch, AtQuit atQuit)
{
    for (auto &[watched, going] : state().watches) {
        // A null watch matches only expired entries, which atQuit leaves out anyway.
        if (watched.lock() == watch)
            going = atQuit;
    }
}

bool PrinterUtil::printing()
{
    // Expired entries stay in the list until runEnded next sweeps it, so a list that is not empty
    // does not yet mean a print is going.
    return std::ranges::any_of(state().watches, [](const auto &watch) { return !watch.first.expired(); });
}

QList<AtQuit> PrinterUtil::atQuit()
{
    QList<AtQuit> going;
    for (const auto &[watch, atQuit] : state().watches) {
        if (!watch.expired())
            going.append(atQuit);
    }
    return going;
}

QFuture<std::vector<pixspool::JobFate>> PrinterUtil::jobFates(std::shared_ptr<pixspool::JobWatch> watch)
{
    if (!watch)
        return QtFuture::makeReadyFuture(std::vector<pixspool::JobFate>());
    return QtConcurrent::run([watch = std::move(watch)]() {
        std::vector<pixspool::JobFate> fates;
        // Caught here so that the reader of the future gets an empty list instead of an exception.
        try {
            fates = watch->fates();
        } catch (const std::exception &error) {
            qWarning() << "asking what became of the jobs failed:" << error.what();
        }
        return fates;
    });
}

void PrinterUtil::followJobs(std::shared_ptr<pixspool::JobWatch> watch, QObject *receiver,
                             std::function<void(const pixspool::JobsFollowed &)> heard)
{
    const QPointer<QObject> guard(receiver);
    // Called from the worker too, so it only posts a copy of the news. It posts to the application
    // object because the receiver may be gone by then, and the guard is tested when the posted
    // call runs.
    pixspool::JobWatch::News tell = [guard, heard = std::move(heard)](const pixspool::JobsFollowed &news) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, heard, news] {
                if (guard)
                    heard(news);
            },
            Qt::QueuedConnection);
    };
    // The closing news for a missing watch or a failed follow, so that the listener does not wait
    // for an end that never comes.
    const pixspool::JobsFollowed over{{}, std::nullopt, true};
    if (!watch) {
        // Queued like all other news, so heard runs only after this method has returned.
        tell(over);
        return;
    }
    // Handing the jobs over ends the run's own subscription, which may wait on the scheduler.
    (void)QtConcurrent::run([watch = std::move(watch), tell, over]() {
        try {
            watch->follow(tell);
        } catch (const std::exception &error) {
            qWarning() << "following the jobs failed:" << error.what();
            tell(over);
        }
    });
}

void PrinterUtil::endWatch(std::shared_ptr<pixspool::JobWatch> watch)
{
    if (!watch)
        return;
    // Done first and on this thread, so printing() stops counting the run while the worker may
    // still be waiting. It also needs the pointer before the move empties it.
    runEnded(*watch);
    endInWorker(std::move(watch));
}

QStringList PrinterUtil::orderPrinters(const QStringList &installed, const QStringList &models)
{
    // With A, B, C installed and the models C, X, A, C, first C and then A are taken out, X and
    // the second C find nothing, and the result is C, A, B.
    QStringList rest = installed;
    QStringList ordered;
    for (const QString &model : models) {
        const qsizetype at = rest.indexOf(model);
        if (at < 0)
            continue;
        ordered.append(rest.takeAt(at));
    }
    return ordered + rest;
}

std::optional<int> PrinterUtil::tenthsOfMillimetres(double millimetres)
{
    // Written as a negated comparison so that NaN, too, gives no size.
    if (!(millimetres > 0))
        return std::nullopt;
    // To the nearest: a label of 29.97 mm is 30.0 mm of paper, not 29.9.
    return static_cast<int>(std::lround(millimetres * 10));
}

pixspool::PImage PrinterUtil::pixelsOf(const QImage &page)
{
    // Only Format_Mono goes through as bits; every other format, the other one-bit one included,
    // is converted to 32 bits a dot.
    const bool bits = page.format() == QImage::Format_Mono;
    // ARGB32 lies in memory as blue, green, red, alpha on every platform Qt runs on here.
    const QImage image = bits ? page : page.convertToFormat(QImage::Format_ARGB32);
    pixspool::PImage pixels{image.width(), image.height(), {}};
    pixels.format = bits ? pixspool::PixelFormat::Mono : pixspool::PixelFormat::Bgra32;
    // Rows are padded to four bytes: 100 one-bit dots need 13 bytes but take 16, so a reader has
    // to step by this value and not by the width.
    pixels.bytesPerLine = static_cast<int>(image.bytesPerLine());
    const auto size = static_cast<std::size_t>(image.sizeInBytes());
    pixels.pixels.assign(image.constBits(), image.constBits() + size);
    return pixels;
}

pixspool::Pixspool &PrinterUtil::package()
{
    // Made at first need. A null package given to setPackage therefore brings back the system's at
    // the next call.
    if (!state().package)
        state().package = makeSystemPixspool();
    return *state().package;
}

void PrinterUtil::setPackage(std::shared_ptr<pixspool::Pixspool> package)
{
    state().package = std::move(package);
}

void PrinterUtil::clear()
{
    // The load count goes on instead of back to 0, where a load still under way could share its
    // number with a later one and have its old answer taken.
    state() = State{.loads = state().loads + 1};
}
