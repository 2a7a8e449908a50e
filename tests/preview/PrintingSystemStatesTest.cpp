// A single print and a serial run against a private scheduler of the test's own in each state a
// print system can be in: answering, answering with a pause inside each answer, frozen (it takes
// connections but never answers) for longer than a print waits, stopped, its queue refusing jobs,
// its queue deleted (after the jobs before went out, or while they wait in it, or with more ended
// jobs in its history than the scheduler keeps events of), killed (as a job's printer is looked up,
// or as the job is made), and slow: frozen while the preview asks for its printers, answering again
// before Print, or answering so slowly that each label takes longer than the lease of the run's
// event subscription; a serial run cancelled while the answer of a job the scheduler took is on its
// way, a run that finishes while a job it sent is cancelled at the printer (its last job too, with
// the scheduler slower to tell than the printer list may take), a single print whose job the
// printer aborts at once, and runs the program quits during, while a label waits or while the run
// asks what became of its jobs. Every job of a single print or a run is followed to its end, whether
// the printer ends it before the print tells or after its preview closed (printed, aborted at once
// or while printing, cancelled while waiting behind another, its printer stopped), prints followed
// on a stopped printer never hold up the next print, and the last reading of a slow scheduler whose
// events were lost ends within the run's limit. Each state comes either before Print is pressed, while a job
// waits to be handed over, or as a job is about to be made (its printer looked up). What the user
// reads, what the queue received (and that it holds no job half-made), the print record and
// whether Print is offered again; and a label larger than the queue's largest paper, refused before
// anything is sent. A scheduler that falls silent is told
// within the wait plus a little, however many requests of the run meet the silence, and no run
// leaves an event subscription behind with the scheduler. The wait for an answer is shortened, so
// that no case waits long. The scheduler is also the one the system is configured with, as the
// user's is: libcups turns to that one on its own for some questions, and a print must not wait on
// it past its limit either.
#include "AppEvents.h"
#include "CacheDBUtil.h"
#include "CacheUtil.h"
#include "CupsConnection.h"
#include "CupsJobWatch.h"
#include "EventBus.h"
#include "GatedPixspool.h"
#include "PixspoolCups.h"
#include "PreviewNumCell.h"
#include "PreviewTemplateLeftBar.h"
#include "design/BWTextField.h"
#include "PreviewTemplatePage.h"
#include "PreviewTemplateSerialContentPage.h"
#include "PreviewTemplateSerialContentPageUtil.h"
#include "PreviewTemplateSerialPage.h"
#include "PreviewTemplateUtil.h"
#include "PreviewWindow.h"
#include "PrinterUtil.h"
#include "PrintingDialog.h"
#include "PrintingFixture.h"
#include "PrivateScheduler.h"
#include "RecordingWakeLock.h"
#include "RenderedLabel.h"
#include "SerialLabel.h"
#include "StandInScheduler.h"
#include "TemplateFile.h"
#include "WaitFor.h"
#include "design/BWButton.h"
#include "design/BWTextEditingController.h"
#include "design/dialog/BWAlertDialog.h"
#include "design/dialog/BWDialogActionBar.h"
#include "design/dialog/BWDialogHelper.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr std::chrono::milliseconds shortenedLimit(1500);
// Pages made on a loaded machine under the sanitizers can take long; what never comes fails.
constexpr std::chrono::minutes deadline(5);
// A single print that meets no answer ends within a few of its waits: far less than this, which is
// less than libcups's own wait for one answer on a connection of its own.
constexpr std::chrono::seconds noAnswerEnds(30);
// A serial run that meets a silent scheduler is told within one wait of it and a little more: libcups
// waits up to a second of its own for the go-ahead of a request it sends again once the wait gave up
// (a printer's look-up asks twice). A second wait takes longer.
constexpr std::chrono::milliseconds runMeetsSilence = shortenedLimit + std::chrono::seconds(2);
// A pause inside each answer: longer than libcups reads an answer in one go unless told otherwise.
constexpr std::chrono::milliseconds pauseInAnswers(500);
// Ended jobs in the capture queue's history: more than the scheduler keeps events of (100).
constexpr int longHistory = 150;
// A subscription's lease, and a pause in each answer of a slow scheduler: each label takes several
// answers, longer than the lease together, and no answer takes as long as a print waits for one
// (nor the few answers of a printer's look-up).
constexpr std::chrono::seconds shortenedLease(3);
constexpr std::chrono::milliseconds slowAnswers(1000);
constexpr std::chrono::milliseconds slowSchedulersLimit(4000);
// Answers slower than the few seconds a printer list waits for, well inside a run's limit.
constexpr std::chrono::milliseconds slowerThanAList = pixspool::CupsConnection::briefWait
                                                      + std::chrono::milliseconds(500);
constexpr std::chrono::milliseconds slowEndsLimit = 3 * slowerThanAList;

enum class State {
    answering,
    frozen,
    stopped,
    rejecting,
    deleted,
    slowToList,
    frozenAsJobIsMade,
    // The queue stops printing before Print: the jobs wait in it when it is deleted.
    deletedWithJobsWaiting,
    // Cancel is pressed once the scheduler has taken the held job, before its answer is back.
    cancelledWhileAnswering,
    // Every answer pauses after its header.
    pausingMidAnswer,
    // The queue is deleted with a long history of ended jobs, before the end of the job before the
    // held one was read.
    deletedAfterLongHistory,
    // The user quits the program while the held job waits.
    quit,
    // The queue stops printing before Print; the first job is cancelled at the printer while the
    // held job waits, and the run goes on to its end.
    cancelledAtPrinter,
    // The same, with every answer of the scheduler slow: each label takes longer than the lease of
    // the run's subscription.
    cancelledAtPrinterOnASlowScheduler,
    // The scheduler is killed as the held job's printer is looked up: the look-up was asked, and
    // the scheduler is gone.
    killedAsPrinterIsLookedUp,
    // The scheduler is killed as the held job is made, its printer looked up.
    killedAsJobIsMade,
    // The queue refuses the held job; the user quits the program while the run asks what became
    // of the jobs before it.
    quitWhileAsking,
    // The queue stops printing before Print; the last job is cancelled at the printer once the run
    // asks what became of its jobs, and from then on every answer is slower than a list's wait.
    lastCancelledAsTheRunAsksSlowly,
    // The queue's backend fails every job, and the queue aborts it.
    abortedByThePrinter,
    // The backend holds each job printing until the case tells it how the job ends.
    heldPrinting,
    // Every answer of the scheduler is slow, and another client cancels the run's subscription
    // before the run asks what became of its jobs: the events it kept are lost.
    eventsLostOnASlowScheduler,
};

bool cancelledAtPrinter(State state)
{
    return state == State::cancelledAtPrinter || state == State::cancelledAtPrinterOnASlowScheduler
           || state == State::lastCancelledAsTheRunAsksSlowly;
}

// The printer does its part once the run asks what became of its jobs.
bool endedAsTheRunAsks(State state)
{
    return state == State::lastCancelledAsTheRunAsksSlowly;
}

// The queue holds the run's jobs unprinted: they wait in it until the case is over.
bool jobsWaitInQueue(State state)
{
    return state == State::deletedWithJobsWaiting || cancelledAtPrinter(state);
}

bool quitting(State state)
{
    return state == State::quit || state == State::quitWhileAsking;
}

bool killed(State state)
{
    return state == State::killedAsPrinterIsLookedUp || state == State::killedAsJobIsMade;
}

// What CUPS_SERVER names for the whole run: a link to the current case's scheduler. libcups reads
// the configured scheduler once in each thread and keeps it.
const QString &configuredServer()
{
    static const QTemporaryDir folder;
    static const QString link = folder.filePath(u"cups.sock"_s);
    return link;
}

struct Case
{
    const char *name;
    State state;
    // The job (from 1) that waits for the state to come (frozenAsJobIsMade: that takes its first
    // page with it; cancelledWhileAnswering: whose answer waits); 0: the state comes before Print.
    int heldJob;
    // What the user reads; where the program quits (and nothing is said), the record's description.
    QString told;
    int delivered;
    // The title of the print record; empty: none.
    QString record;
    // Where the printer may end the job before or after the print tells: what the user reads once
    // the print told success first.
    QString toldLater;
};

class PrintingSystemStatesTest : public PrintingTest
{
protected:
    void SetUp() override
    {
        // Made before the fixture gives the case a temporary folder of its own, which goes with it.
        const QByteArray configured = configuredServer().toUtf8();
        PrintingTest::SetUp();
        pixspool::CupsConnection::setAnswerLimit(shortenedLimit);
        CacheDBUtil::queryTemplateTotalPage({.record = true});
        configuredBefore = qgetenv("CUPS_SERVER");
        qputenv("CUPS_SERVER", configured);
        listSubscription = eventBus().on<PrinterListChange>(&owner, [this](const PrinterListChange &) { ++lists; });
    }

    void TearDown() override
    {
        if (configuredBefore.isEmpty())
            qunsetenv("CUPS_SERVER");
        else
            qputenv("CUPS_SERVER", configuredBefore);
        pixspool::CupsConnection::setAnswerLimit({});
        pixspool::CupsJobWatch::setLease({});
        PrintingTest::TearDown();
    }

    // A fresh scheduler printing to its capture queue, as the current printer's; reached through a
    // stand-in in the states that pause its answers or kill it.
    void startScheduler(State state = State::answering)
    {
        PrinterUtil::clear();
        scheduler = std::make_unique<PrivateScheduler>();
        ASSERT_TRUE(scheduler->running());
        // The link of the case before names a folder that is gone: it is removed as a link.
        const std::filesystem::path link = configuredServer().toStdString();
        std::filesystem::remove(link);
        std::filesystem::create_symlink(scheduler->server().toStdString(), link);
        PrinterUtil::init();
        standIn.reset();
        std::string address = scheduler->server().toStdString();
        const bool slow = state == State::cancelledAtPrinterOnASlowScheduler;
        const bool slowWithoutEvents = state == State::eventsLostOnASlowScheduler;
        const bool slowEnd = state == State::lastCancelledAsTheRunAsksSlowly;
        pixspool::CupsConnection::setAnswerLimit(slow || slowWithoutEvents ? slowSchedulersLimit
                                                 : slowEnd                 ? slowEndsLimit
                                                                           : shortenedLimit);
        pixspool::CupsJobWatch::setLease(slow ? shortenedLease : std::chrono::seconds::zero());
        if (state == State::pausingMidAnswer || slow || slowWithoutEvents || slowEnd || killed(state)) {
            const auto pause = state == State::pausingMidAnswer ? pauseInAnswers
                               : slow || slowWithoutEvents      ? slowAnswers
                                                                : std::chrono::milliseconds::zero();
            standIn = std::make_unique<StandInScheduler>(scheduler->server(), pause);
            ASSERT_TRUE(standIn->ready());
            address = standIn->address();
        }
        cups = std::make_shared<pixspool::PixspoolCups>(address);
        gate = std::make_shared<GatedPixspool>(cups);
        PrinterUtil::setPackage(gate);
        PrinterUtil::setCurrentPrinter(u"capture"_s);
        // The list as the application loads it when it starts, before any preview opens; its event
        // is in before the preview's own load is waited for.
        const int before = lists;
        const QFuture<void> listed = PrinterUtil::loadData();
        ASSERT_TRUE(waitFor([&] { return listed.isFinished() && lists > before; }, deadline));
        ASSERT_TRUE(PrinterUtil::listAnswered());
        QDir records(CacheDBUtil::templateFileDir(true));
        for (const QString &file : records.entryList(QDir::Files))
            records.remove(file);
        sqliteCommand(u"DELETE FROM record"_s);
    }

    // Sets the serial preview to a run of four labels and waits until their pages are made.
    void runOfFour(PreviewTemplateSerialContentPageUtil *util)
    {
        util->countController()->setText(u"4"_s);
        util->onNumChange();
        ASSERT_TRUE(waitFor([&] { return util->renderedIndex() >= 3; }, deadline));
    }

    void bring(State state, int heldJob = 0)
    {
        switch (state) {
        case State::answering:
        case State::slowToList:
        case State::pausingMidAnswer:
        case State::eventsLostOnASlowScheduler:
            return;
        case State::frozen:
        case State::frozenAsJobIsMade:
            silentSince = Clock::now().time_since_epoch().count();
            ASSERT_TRUE(scheduler->freeze());
            return;
        case State::stopped:
            silentSince = Clock::now().time_since_epoch().count();
            ASSERT_TRUE(scheduler->stop());
            return;
        case State::quit:
            eventBus().fire(AppExitEvent{});
            return;
        case State::rejecting:
            ASSERT_TRUE(scheduler->command(u"cupsreject"_s, {u"capture"_s}));
            return;
        case State::deleted:
        case State::deletedWithJobsWaiting:
        case State::deletedAfterLongHistory:
            ASSERT_TRUE(scheduler->command(u"lpadmin"_s, {u"-x"_s, u"capture"_s}));
            return;
        case State::cancelledWhileAnswering:
            ASSERT_TRUE(cancel);
            cancel();
            return;
        case State::cancelledAtPrinter:
        case State::cancelledAtPrinterOnASlowScheduler:
            // The first job of a fresh scheduler.
            ASSERT_TRUE(scheduler->command(u"cancel"_s, {u"capture-1"_s}));
            return;
        case State::killedAsPrinterIsLookedUp:
            standIn->goDownAtNextRequest();
            return;
        case State::killedAsJobIsMade:
            // The held job's next request, once its printer was looked up, is the job itself.
            gate->atFirstPage(heldJob, [this] { standIn->goDownAtNextRequest(); });
            return;
        case State::quitWhileAsking:
            ASSERT_TRUE(scheduler->command(u"cupsreject"_s, {u"capture"_s}));
            gate->holdFates();
            return;
        case State::lastCancelledAsTheRunAsksSlowly:
            gate->holdFates();
            return;
        case State::abortedByThePrinter:
            // The backend refuses an address without a folder.
            ASSERT_TRUE(scheduler->command(u"lpadmin"_s, {u"-p"_s, u"capture"_s, u"-v"_s, u"capture:failing"_s, u"-o"_s,
                                                          u"printer-error-policy=abort-job"_s}));
            return;
        case State::heldPrinting: {
            ASSERT_TRUE(scheduler->command(u"lpadmin"_s,
                                           {u"-p"_s, u"capture"_s, u"-o"_s, u"printer-error-policy=abort-job"_s}));
            const QString folder = scheduler->capturedFolder(u"capture"_s);
            ASSERT_TRUE(QDir().mkpath(folder));
            const QByteArray pipe = QFile::encodeName(folder + u"/.finish"_s);
            // Open to the backend, which may run as another user.
            ASSERT_EQ(::mkfifo(pipe.constData(), 0666), 0);
            ASSERT_EQ(::chmod(pipe.constData(), 0666), 0);
            return;
        }
        }
    }

    // The run has sent its `jobs` and asks what became of them: the reading is held until the last
    // waiting job is cancelled and the scheduler turns slow.
    void endAsTheRunAsks(int jobs)
    {
        ASSERT_TRUE(waitFor([&] { return gate->fatesAsked() == 1; }, deadline));
        ASSERT_TRUE(waitFor([&] { return scheduler->pendingJobs(u"capture"_s) == jobs; }, deadline));
        ASSERT_TRUE(scheduler->command(u"cancel"_s, {u"capture-%1"_s.arg(jobs)}));
        standIn->setPause(slowerThanAList);
        gate->releaseFates();
    }

    // Tells the backend holding the job printing how it ends, once it waits for the word.
    bool finishPrinting(const char *how) const
    {
        const QByteArray pipe = QFile::encodeName(scheduler->capturedFolder(u"capture"_s) + u"/.finish"_s);
        int writer = -1;
        // Opens only once the backend has the pipe open to read.
        if (!waitFor([&] { return (writer = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK)) >= 0; }, deadline))
            return false;
        const auto length = static_cast<ssize_t>(std::strlen(how));
        const bool written = ::write(writer, how, static_cast<size_t>(length)) == length;
        ::close(writer);
        return written;
    }

    // Shows the preview and returns once its own load of the printers is in: a slow scheduler has
    // kept the preview waiting past the list's wait, and answers again. Nothing is said unless the
    // list got no answer, and the chosen printer stays.
    void open(const Case &with, const PreviewWindow &window, const std::function<void()> &show)
    {
        if (with.state == State::slowToList) {
            ASSERT_TRUE(scheduler->freeze());
        }
        const int before = lists;
        show();
        const QStringList told = with.state == State::slowToList ? QStringList{listUnanswered} : QStringList{};
        ASSERT_TRUE(waitFor([&] { return lists > before && window.toasts.size() >= told.size(); }, deadline));
        EXPECT_EQ(window.toasts, told);
        EXPECT_EQ(PrinterUtil::currentPrinter(), u"capture"_s);
        ASSERT_TRUE(scheduler->thaw());
    }

    // Presses Print with the state coming as the case says; returns once the print has answered.
    // `cancelRun` presses the printing dialog's Cancel, where a case cancels.
    // A scheduler that falls silent is told `within` the silence.
    void printIn(const Case &with, PreviewWindow &window, std::chrono::milliseconds within,
                 const std::function<void()> &press, const std::function<bool()> &answered,
                 const std::function<void()> &cancelRun = {}, int jobs = 1)
    {
        cancel = cancelRun;
        window.toasts.clear();
        silentSince = 0;
        if (with.state == State::deletedAfterLongHistory) {
            ASSERT_NO_FATAL_FAILURE(endJobsOnHold(longHistory));
        }
        if (with.heldJob == 0)
            bring(with.state);
        else if (with.state == State::frozenAsJobIsMade)
            gate->atFirstPage(with.heldJob, [this] {
                silentSince = Clock::now().time_since_epoch().count();
                scheduler->freeze();
            });
        else if (with.state == State::cancelledWhileAnswering)
            gate->holdAnswer(with.heldJob);
        else
            gate->hold(with.heldJob);
        if (jobsWaitInQueue(with.state)) {
            ASSERT_TRUE(scheduler->command(u"cupsdisable"_s, {u"capture"_s}));
        }
        press();
        if (endedAsTheRunAsks(with.state)) {
            ASSERT_NO_FATAL_FAILURE(endAsTheRunAsks(jobs));
        }
        if (with.heldJob > 0 && with.state != State::frozenAsJobIsMade) {
            ASSERT_TRUE(waitFor([&] { return gate->started() == with.heldJob; }, deadline));
            if (jobsWaitInQueue(with.state)) {
                const int waiting = with.heldJob - 1;
                ASSERT_TRUE(waitFor([&] { return scheduler->pendingJobs(u"capture"_s) == waiting; }, deadline));
            } else if (with.state == State::cancelledWhileAnswering) {
                // The scheduler has taken the held job; its answer is on its way.
                ASSERT_TRUE(waitFor([&] { return gate->through() == with.heldJob; }, deadline));
            } else {
                // A queue deleted under a job it took but has not printed drops that job: here the
                // state comes once the jobs before are out.
                ASSERT_EQ(delivered(with.heldJob - 1), with.heldJob - 1);
            }
            bring(with.state, with.heldJob);
            // The quit reaches the preview through the event loop: the held job is let go only once
            // it has given up on the quit's cancel, or it would race the quit to the scheduler.
            if (with.state == State::quit) {
                ASSERT_TRUE(waitFor([&] { return gate->answered() == with.heldJob; }, deadline));
            }
            gate->release();
            // Once the stand-in went down with the request, the scheduler behind it is killed too.
            if (killed(with.state)) {
                ASSERT_TRUE(waitFor([&] { return standIn->down(); }, deadline));
                ASSERT_TRUE(scheduler->kill());
            }
            if (with.state == State::quitWhileAsking) {
                ASSERT_NO_FATAL_FAILURE(quitWhileTheRunAsks());
            }
        }
        ASSERT_TRUE(waitFor(answered, deadline));
        // One wait for the silence, whatever the run was doing when it came.
        if (silentSince.load() != 0) {
            EXPECT_LT(Clock::now() - Clock::time_point(Clock::duration(silentSince.load())), within);
        }
        // The queue has kept what it took before the answer, and the scheduler may deliver it now.
        scheduler->thaw();
    }

    // What the queue received, once the jobs the scheduler took are through: it has kept at least
    // `expected` documents, and, still running with its queue, holds no job it has not finished.
    int delivered(int expected) const
    {
        waitFor([&] { return scheduler->captured(u"capture"_s).size() >= expected; }, deadline);
        waitFor([&] { return scheduler->pendingJobs(u"capture"_s).value_or(0) == 0; }, deadline);
        return int(scheduler->captured(u"capture"_s).size());
    }

    // The run has stopped and asks what became of its jobs: it is still going, as the exit question
    // tells, and the quit keeps its record without waiting for the answer, which changes nothing.
    void quitWhileTheRunAsks()
    {
        const bool asking = waitFor([&] { return gate->fatesAsked() == 1; }, deadline);
        EXPECT_TRUE(PrinterUtil::printing()) << "the run is not over until its record is kept";
        eventBus().fire(AppExitEvent{});
        const bool recorded = waitFor([&] { return !recordTitles().isEmpty(); }, deadline);
        gate->releaseFates();
        ASSERT_TRUE(asking);
        ASSERT_TRUE(recorded);
    }

    QString recordTitles() const { return sqliteCommand(u"SELECT title FROM record"_s).trimmed(); }

    // Shows the single preview of the shelf label, titled "Shelf", and presses Print once the
    // printers are in; null when the preview did not show.
    QPointer<PreviewTemplatePage> printShelf(const PreviewWindow &window) const
    {
        TemplateBean record = renderedShelfLabel();
        record.title = u"Shelf"_s;
        showPreviewTemplateDialog(record);
        const QPointer<PreviewTemplatePage> page = window.shown<PreviewTemplatePage>();
        if (page && waitFor([] { return !PrinterUtil::printers().isEmpty(); }, deadline))
            page->leftBar()->printButton()->click();
        return page;
    }

    // `count` jobs for the capture queue held and then cancelled: ended jobs in its history.
    void endJobsOnHold(int count) const
    {
        const QString document = QDir(CacheDBUtil::templateFileDir(true)).filePath(u"held.txt"_s);
        QFile file(document);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("held\n") == 5);
        file.close();
        for (int job = 0; job < count; ++job)
            ASSERT_TRUE(scheduler->command(u"lp"_s, {u"-d"_s, u"capture"_s, u"-H"_s, u"hold"_s, document}));
        ASSERT_TRUE(scheduler->command(u"cancel"_s, {u"-a"_s, u"capture"_s}));
        QFile::remove(document);
    }

    // The subscriptions left with a running scheduler go: at once when the run ended them, else
    // once their lease has run out. A stopped scheduler keeps none.
    bool noSubscriptionLeft() const
    {
        if (!scheduler->running())
            return true;
        return waitFor([&] { return scheduler->subscriptions() == 0; }, deadline);
    }

    using Clock = std::chrono::steady_clock;
    static inline const QString listUnanswered = u"The printing system did not answer; printer capture stays chosen"_s;

    QByteArray configuredBefore;
    std::function<void()> cancel;
    QObject owner;
    EventSubscription listSubscription;
    int lists = 0;
    // When the scheduler fell silent (frozen or stopped), where a case makes it so.
    std::atomic<Clock::rep> silentSince{0};
    std::unique_ptr<PrivateScheduler> scheduler;
    std::unique_ptr<StandInScheduler> standIn;
    std::shared_ptr<pixspool::PixspoolCups> cups;
    std::shared_ptr<GatedPixspool> gate;
    RecordingWakeLock wakeLock;
};

const QString sent = u"Send successfully"_s;

// A job to a frozen or stopped scheduler is told as one that was not answered, and so is the
// reading of the printer's resolution that a frozen scheduler stops before any page is sent (none
// is sent at a guessed resolution); a queue that refuses as a failed command; a deleted queue as a
// printer that is gone.
const QString noAnswer = u"The printer did not answer in time"_s;
const QString refused = u"Failed to send command"_s;
const QString gone = u"The printer is no longer available"_s;

TEST_F(PrintingSystemStatesTest, ASinglePrintEndsWithWhatHappenedAndPrintOfferedAgain)
{
    const QString abortedJob = u"0 of 1 labels sent\nDid not print (cancelled or dropped by the printer): #1"_s;
    const QString abortedLater =
        u"Printer capture did not print these labels of \"Shelf\" (cancelled or dropped by the printer): #1\n1 of 1 labels sent"_s;
    const Case cases[] = {
        {"answering", State::answering, 0, u"Send successfully"_s, 1, u"Shelf"_s},
        {"frozen before Print", State::frozen, 0, noAnswer, 0, {}},
        {"frozen while the job waits", State::frozen, 1, noAnswer, 0, {}},
        {"stopped while the job waits", State::stopped, 1, noAnswer, 0, {}},
        {"refusing jobs", State::rejecting, 1, refused, 0, {}},
        {"queue deleted", State::deleted, 0, gone, 0, {}},
        {"slower than the list's wait as the preview opens", State::slowToList, 0, u"Send successfully"_s, 1, u"Shelf"_s},
        {"pausing inside each answer", State::pausingMidAnswer, 0, u"Send successfully"_s, 1, u"Shelf"_s},
        // The job went, and the printer did not print it: as a serial run tells such a label, or,
        // where the printer drops it only once the print told, as later news.
        {"the job aborted by the printer", State::abortedByThePrinter, 0, abortedJob, 0, {}, abortedLater},
    };
    for (const Case &with : cases) {
        SCOPED_TRACE(with.name);
        startScheduler(with.state);
        PreviewWindow window;
        TemplateBean record = renderedShelfLabel();
        record.title = u"Shelf"_s;
        open(with, window, [&] { showPreviewTemplateDialog(record); });
        const QPointer<PreviewTemplatePage> page = window.shown<PreviewTemplatePage>();
        ASSERT_NE(page, nullptr);
        const bool quits = quitting(with.state);
        printIn(
            with, window, noAnswerEnds, [&] { page->leftBar()->printButton()->click(); },
            [&] { return !window.said().isEmpty() || (quits && !recordTitles().isEmpty()); });
        const bool toldLater = !with.toldLater.isEmpty() && window.said() == QStringList{sent};
        if (toldLater) {
            ASSERT_TRUE(waitFor([&] { return window.said().size() == 2; }, deadline));
            EXPECT_EQ(window.said(), (QStringList{sent, with.toldLater}));
        } else {
            EXPECT_EQ(window.said(), quits ? QStringList() : QStringList{with.told});
        }
        EXPECT_EQ(delivered(with.delivered), with.delivered);
        EXPECT_EQ(recordTitles(), with.record);
        EXPECT_TRUE(waitFor([] { return !PrinterUtil::printing(); }, deadline)) << "the print's watch ends";
        if (toldLater) {
            // The print told success and closed its preview; the news stays until it is read.
            BWDialogHelper::dismiss();
        } else if (quits) {
            dismissPreviewTemplateDialog();
        } else if (with.record.isEmpty()) {
            // The message stays until it is read.
            if (window.shown<BWAlertMessageWidget>())
                BWDialogHelper::dismiss();
            ASSERT_FALSE(page.isNull()) << "a failed print keeps the preview open";
            EXPECT_TRUE(page->util()->enabled());
            EXPECT_FALSE(page->leftBar()->printButton()->options().disabled) << "Print is offered again";
            dismissPreviewTemplateDialog();
        }
        ASSERT_TRUE(waitFor([&] { return page.isNull(); }, deadline));
    }
}

TEST_F(PrintingSystemStatesTest, ASerialRunThatStopsSaysHowManyLabelsWentOutAndKeepsThem)
{
    const QString twoSent = u"\n2 of 4 labels sent, 1 to 2"_s;
    const QString cancelledFirst = u"3 of 4 labels sent, 2 to 4\nDid not print (cancelled or dropped by the printer): 1"_s;
    const Case cases[] = {
        {"answering", State::answering, 0, u"Send successfully"_s, 4, u"Serial"_s},
        {"frozen before Print", State::frozen, 0, noAnswer + u"\n0 of 4 labels sent"_s, 0, {}},
        {"frozen after two labels", State::frozen, 3, noAnswer + twoSent, 2, u"Serial (1–2)"_s},
        {"stopped after two labels", State::stopped, 3, noAnswer + twoSent, 2, u"Serial (1–2)"_s},
        {"refusing after two labels", State::rejecting, 3, refused + twoSent, 2, u"Serial (1–2)"_s},
        {"queue deleted after two labels", State::deleted, 3, gone + twoSent, 2, u"Serial (1–2)"_s},
        // The scheduler drops the waiting jobs with the queue, although they had been handed over.
        {"queue deleted while two labels wait", State::deletedWithJobsWaiting, 3,
         gone + u"\n0 of 4 labels sent\nDid not print (cancelled or dropped by the printer): 1–2"_s, 0, {}},
        // The third label reached the scheduler, which prints it: it counts.
        {"cancelled while the third label's answer is on its way", State::cancelledWhileAnswering, 3,
         u"Printing cancelled\n3 of 4 labels sent, 1 to 3"_s, 3, u"Serial (1–3)"_s},
        // The second label's request went out whole but was never answered: the frozen scheduler,
        // which had not begun to read it, drops it (no job, not even an empty one, is made of it),
        // but the program cannot tell, and names the label.
        {"frozen as the second label's job is made", State::frozenAsJobIsMade, 2,
         noAnswer + u"\n1 of 4 labels sent, 1 to 1\nLabel 2 may not have printed: check the printer before printing it again"_s,
         1, u"Serial (1)"_s},
        {"pausing inside each answer", State::pausingMidAnswer, 0, u"Send successfully"_s, 4, u"Serial"_s},
        // The deletion ends the history's jobs once more, and the first label's end is among the
        // events the scheduler no longer keeps: it printed, but the program cannot tell.
        {"queue deleted with a long history after one label", State::deletedAfterLongHistory, 2,
         gone + u"\n0 of 4 labels sent\nLabel 1 may not have printed: check the printer before printing it again"_s, 1,
         u"Serial (0/4)"_s},
        // Nothing is said: the window goes. The third label was being handed over.
        {"quit while the third label waits", State::quit, 3,
         u"2 of 4 labels sent, 1 to 2\nLabel 3 may not have printed: check the printer before printing it again"_s, 2,
         u"Serial (1–2)"_s},
        // Every label went, but the printer did not print the first.
        {"the first label cancelled at the printer during a run that finishes", State::cancelledAtPrinter, 3,
         cancelledFirst, 3, u"Serial (2–4)"_s},
        // The subscription lives through the run, and tells of the cancel.
        {"the same on a scheduler whose labels take longer than the lease of its subscription",
         State::cancelledAtPrinterOnASlowScheduler, 3, cancelledFirst, 3, u"Serial (2–4)"_s},
        // The scheduler that cannot be reached says nothing of the printer.
        {"killed as the third label's printer is looked up", State::killedAsPrinterIsLookedUp, 3, noAnswer + twoSent,
         2, u"Serial (1–2)"_s},
        {"killed as the third label's job is made", State::killedAsJobIsMade, 3, noAnswer + twoSent, 2,
         u"Serial (1–2)"_s},
        // The third label was refused: it did not go.
        {"quit while the run asks what became of its jobs", State::quitWhileAsking, 3, twoSent.mid(1), 2,
         u"Serial (1–2)"_s},
        // The run waits for the scheduler's word on its last job as long as for any answer.
        {"the last label cancelled at the printer, told slower than a printer list waits",
         State::lastCancelledAsTheRunAsksSlowly, 0,
         u"3 of 4 labels sent, 1 to 3\nDid not print (cancelled or dropped by the printer): 4"_s, 3,
         u"Serial (1–3)"_s},
    };
    for (const Case &with : cases) {
        SCOPED_TRACE(with.name);
        startScheduler(with.state);
        PreviewWindow window;
        open(with, window, [&] { showPreviewTemplateSerialDialog(serialLabel()); });
        const QPointer<PreviewTemplateSerialPage> page = window.shown<PreviewTemplateSerialPage>();
        ASSERT_NE(page, nullptr);
        PreviewTemplateSerialContentPageUtil *util = page->util();
        ASSERT_NO_FATAL_FAILURE(runOfFour(util));
        const bool quits = quitting(with.state);
        printIn(
            with, window, runMeetsSilence, [&] { page->content()->leftBar()->printButton()->click(); },
            [&] { return !window.said().isEmpty() || (quits && !recordTitles().isEmpty()); },
            [&] { window.shown<PrintingDialog>()->actionBar()->negativeButton()->click(); }, 4);
        EXPECT_EQ(window.said(), quits ? QStringList() : QStringList{with.told});
        // The jobs the queue held go out now.
        if (cancelledAtPrinter(with.state)) {
            ASSERT_TRUE(scheduler->command(u"cupsenable"_s, {u"capture"_s}));
        }
        EXPECT_EQ(delivered(with.delivered), with.delivered);
        EXPECT_EQ(recordTitles(), with.record);
        // The record names the label the printer did not print, as the message does. The program
        // does not wait to hear what became of the labels as it quits: the record names the one
        // being handed over as one that may not have printed.
        if (quits || cancelledAtPrinter(with.state)) {
            const QString file = sqliteCommand(u"SELECT fileName FROM record"_s).trimmed();
            const std::optional<TemplateBean> stored =
                TemplateFile::read(CacheDBUtil::templateFileDir(true) + u"/"_s + file);
            ASSERT_TRUE(stored.has_value());
            EXPECT_EQ(stored->description, with.told);
        }
        EXPECT_FALSE(wakeLock.held);
        EXPECT_TRUE(noSubscriptionLeft());
        if (with.state == State::pausingMidAnswer || with.state == State::cancelledAtPrinterOnASlowScheduler
            || with.state == State::lastCancelledAsTheRunAsksSlowly) {
            EXPECT_GT(standIn->pauses(), 0);
        }
        if (quits) {
            dismissPreviewTemplateSerialDialog();
        } else if (with.delivered < 4) {
            // The message stays until it is read.
            BWDialogHelper::dismiss();
            ASSERT_FALSE(page.isNull()) << "a run that stopped keeps the preview open";
            EXPECT_TRUE(util->ready());
            EXPECT_TRUE(page->content()->leftBar()->printButton()->isEnabled()) << "Print is offered again";
            dismissPreviewTemplateSerialDialog();
        }
        ASSERT_TRUE(waitFor([&] { return page.isNull(); }, deadline));
    }
}

TEST_F(PrintingSystemStatesTest, ALabelLargerThanTheQueuesLargestPaperIsRefusedBeforeAnythingIsSent)
{
    startScheduler();
    ASSERT_TRUE(CacheUtil::setUnit(UnitType::mm));
    // The 203 dpi queue takes paper up to 107.95 mm wide (and 999.8 mm long).
    PrinterUtil::setCurrentPrinter(u"label203"_s);
    const QSizeF tooWide(150, 100);
    const QString told = u"The label (150*100mm) is larger than printer label203 takes (at most 108*1000mm), so "
                         u"nothing was sent"_s;
    {
        PreviewWindow window;
        showPreviewTemplateDialog(renderedDocument(*serialLabel(tooWide).editJsonString, tooWide, QSizeF(120, 80)));
        const QPointer<PreviewTemplatePage> page = window.shown<PreviewTemplatePage>();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(waitFor([] { return !PrinterUtil::printers().isEmpty(); }, deadline));
        page->leftBar()->printButton()->click();
        ASSERT_TRUE(waitFor([&] { return !window.toasts.isEmpty(); }, deadline));
        EXPECT_EQ(window.toasts, QStringList{told});
        EXPECT_TRUE(page->util()->enabled()) << "Print is offered again";
        dismissPreviewTemplateDialog();
        ASSERT_TRUE(waitFor([&] { return page.isNull(); }, deadline));
    }
    {
        PreviewWindow window;
        showPreviewTemplateSerialDialog(serialLabel(tooWide));
        const QPointer<PreviewTemplateSerialPage> page = window.shown<PreviewTemplateSerialPage>();
        ASSERT_NE(page, nullptr);
        PreviewTemplateSerialContentPageUtil *util = page->util();
        ASSERT_NO_FATAL_FAILURE(runOfFour(util));
        page->content()->leftBar()->printButton()->click();
        ASSERT_TRUE(waitFor([&] { return !window.said().isEmpty(); }, deadline));
        EXPECT_EQ(window.said(), QStringList{told + u"\n0 of 4 labels sent"_s});
        EXPECT_TRUE(util->ready()) << "Print is offered again";
        BWDialogHelper::dismiss();
        dismissPreviewTemplateSerialDialog();
        ASSERT_TRUE(waitFor([&] { return page.isNull(); }, deadline));
    }
    EXPECT_EQ(gate->started(), 0) << "no job";
    EXPECT_TRUE(scheduler->captured(u"label203"_s).isEmpty());
    EXPECT_EQ(recordTitles(), QString()) << "no record";
}

// How the printer ends a job of a print that the print follows.
enum class Drop {
    // Every job prints.
    none,
    // The printer aborts each job as soon as it takes it.
    abortedAtOnce,
    // The printer aborts one job while it prints it.
    abortedWhilePrinting,
    // One job is cancelled while it waits behind another.
    cancelledWhileWaiting,
    // The printer fails the job and stops, as the scheduler's default error policy has it: the job
    // waits in it.
    printerStops,
};

struct FollowCase
{
    const char *name;
    bool serial;
    Drop drop;
    // The printer ends the jobs once the print has told and its preview closed, or before the print
    // tells, while the preview is open.
    bool afterTheTell;
    QStringList said;
    QString record;
    int delivered;
};

// Every job of a print is followed to its end, whether the printer ends it before the print tells
// (the preview still open) or after (the preview closed): what the user reads, what the queue
// printed and what the print record holds. A single print's label shows no value ("#1"); a run of
// three labels shows 1 to 3, and its second label is the one the printer drops.
TEST_F(PrintingSystemStatesTest, EveryJobOfAPrintIsFollowedToItsEndAndTheRecordCountsWhatPrinted)
{
    const QString singleDropped = u"0 of 1 labels sent\nDid not print (cancelled or dropped by the printer): #1"_s;
    // Each label the printer did not print named once, and what went to it.
    const QString singleDroppedLater =
        u"Printer capture did not print these labels of \"Shelf\" (cancelled or dropped by the printer): #1\n"
        u"1 of 1 labels sent"_s;
    const QString secondDropped = u"2 of 3 labels sent: 1, 3\nDid not print (cancelled or dropped by the printer): 2"_s;
    const QString secondDroppedLater =
        u"Printer capture did not print these labels of \"Serial\" (cancelled or dropped by the printer): 2\n"
        u"3 of 3 labels sent, 1 to 3"_s;
    const QString stopped = u"Printer capture has stopped (capture address without an absolute folder: "
                            u"capture:failing): the labels of \"Shelf\" not printed yet wait there until it prints "
                            u"again"_s;
    const FollowCase cases[] = {
        {"single, prints, preview open", false, Drop::none, false, {sent}, u"Shelf"_s, 1},
        {"single, prints, preview closed", false, Drop::none, true, {sent}, u"Shelf"_s, 1},
        {"single, aborted at once", false, Drop::abortedAtOnce, false, {singleDropped}, {}, 0},
        {"single, aborted while printing, preview open", false, Drop::abortedWhilePrinting, false, {singleDropped}, {}, 0},
        {"single, aborted while printing, preview closed", false, Drop::abortedWhilePrinting, true,
         {sent, singleDroppedLater}, {}, 0},
        // Behind a job of someone else's, which prints.
        {"single, cancelled while waiting, preview open", false, Drop::cancelledWhileWaiting, false, {singleDropped},
         {}, 1},
        {"single, cancelled while waiting, preview closed", false, Drop::cancelledWhileWaiting, true,
         {sent, singleDroppedLater}, {}, 1},
        // The job stays the scheduler's: it prints once the printer prints again.
        {"single, the printer stops", false, Drop::printerStops, true, {sent, stopped}, u"Shelf"_s, 0},
        {"run, prints, preview open", true, Drop::none, false, {sent}, u"Serial"_s, 3},
        {"run, prints, preview closed", true, Drop::none, true, {sent}, u"Serial"_s, 3},
        {"run, aborted at once", true, Drop::abortedAtOnce, false,
         {u"0 of 3 labels sent\nDid not print (cancelled or dropped by the printer): 1–3"_s}, {}, 0},
        {"run, aborted while printing, preview open", true, Drop::abortedWhilePrinting, false, {secondDropped},
         u"Serial (1, 3)"_s, 2},
        {"run, aborted while printing, preview closed", true, Drop::abortedWhilePrinting, true,
         {sent, secondDroppedLater}, u"Serial (1, 3)"_s, 2},
        // Behind the run's first label, which the printer prints.
        {"run, cancelled while waiting, preview open", true, Drop::cancelledWhileWaiting, false, {secondDropped},
         u"Serial (1, 3)"_s, 2},
        {"run, cancelled while waiting, preview closed", true, Drop::cancelledWhileWaiting, true,
         {sent, secondDroppedLater}, u"Serial (1, 3)"_s, 2},
    };
    for (const FollowCase &with : cases) {
        SCOPED_TRACE(with.name);
        startScheduler();
        const int labels = with.serial ? 3 : 1;
        // The backend holds each job printing until it is told how the job ends.
        const bool held = with.drop == Drop::abortedWhilePrinting || with.drop == Drop::cancelledWhileWaiting
                          || (with.drop == Drop::none && with.afterTheTell);
        if (held)
            bring(State::heldPrinting);
        if (with.drop == Drop::abortedAtOnce)
            bring(State::abortedByThePrinter);
        if (with.drop == Drop::printerStops) {
            ASSERT_TRUE(scheduler->command(u"lpadmin"_s, {u"-p"_s, u"capture"_s, u"-v"_s, u"capture:failing"_s, u"-o"_s,
                                                          u"printer-error-policy=stop-printer"_s}));
        }
        // The job the single print's waits behind: the first of the scheduler.
        const bool behindAnother = with.drop == Drop::cancelledWhileWaiting && !with.serial;
        if (behindAnother) {
            const QString document = QDir(CacheDBUtil::templateFileDir(true)).filePath(u"other.txt"_s);
            QFile file(document);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("other\n") == 6);
            file.close();
            ASSERT_TRUE(scheduler->command(u"lp"_s, {u"-d"_s, u"capture"_s, document}));
        }
        // The second job of the scheduler: the single print's behind the other, the run's second.
        const int dropped = 2;
        const auto pending = [&] { return scheduler->pendingJobs(u"capture"_s).value_or(-1); };
        const auto endTheJobs = [&] {
            if (with.drop == Drop::cancelledWhileWaiting) {
                // The job waits once the one before it prints.
                ASSERT_TRUE(waitFor([&] { return pending() == (with.serial ? 3 : 2); }, deadline));
                ASSERT_TRUE(scheduler->command(u"cancel"_s, {u"capture-%1"_s.arg(dropped)}));
                ASSERT_TRUE(waitFor([&] { return pending() == (with.serial ? 2 : 1); }, deadline));
            }
            if (held) {
                const int printed = with.drop == Drop::cancelledWhileWaiting ? (with.serial ? 2 : 1) : labels;
                for (int job = 1; job <= printed; ++job) {
                    const bool fails = with.drop == Drop::abortedWhilePrinting && job == (with.serial ? 2 : 1);
                    // One job at a time: a word written while the backend before still has the pipe
                    // open would go with it.
                    const int before = pending();
                    ASSERT_TRUE(finishPrinting(fails ? "fail\n" : "keep\n"));
                    ASSERT_TRUE(waitFor([&] { return pending() == before - 1; }, deadline));
                }
            }
            if (with.drop != Drop::printerStops) {
                ASSERT_TRUE(waitFor([&] { return scheduler->pendingJobs(u"capture"_s) == 0; }, deadline));
            }
        };
        if (!with.afterTheTell)
            gate->holdFates();
        PreviewWindow window;
        QPointer<QWidget> page;
        if (with.serial) {
            showPreviewTemplateSerialDialog(serialLabel());
            auto *serial = window.shown<PreviewTemplateSerialPage>();
            ASSERT_NE(serial, nullptr);
            page = serial;
            serial->util()->countController()->setText(QString::number(labels));
            serial->util()->onNumChange();
            ASSERT_TRUE(waitFor([&] { return serial->util()->renderedIndex() >= labels - 1; }, deadline));
            serial->content()->leftBar()->printButton()->click();
        } else {
            TemplateBean record = renderedShelfLabel();
            record.title = u"Shelf"_s;
            showPreviewTemplateDialog(record);
            auto *single = window.shown<PreviewTemplatePage>();
            ASSERT_NE(single, nullptr);
            page = single;
            ASSERT_TRUE(waitFor([] { return !PrinterUtil::printers().isEmpty(); }, deadline));
            single->leftBar()->printButton()->click();
        }
        if (!with.afterTheTell) {
            ASSERT_TRUE(waitFor([&] { return gate->fatesAsked() == 1; }, deadline));
            ASSERT_NO_FATAL_FAILURE(endTheJobs());
            gate->releaseFates();
        }
        ASSERT_TRUE(waitFor([&] { return !window.said().isEmpty(); }, deadline));
        const QString recordAsTold = sqliteCommand(u"SELECT timestamp || ' ' || fileName FROM record"_s);
        if (with.afterTheTell) {
            EXPECT_EQ(window.said(), QStringList{sent}) << "the print tells at once";
            EXPECT_TRUE(waitFor([&] { return page.isNull(); }, deadline)) << "and its preview closes";
            ASSERT_NO_FATAL_FAILURE(endTheJobs());
            ASSERT_TRUE(waitFor([&] { return window.said().size() == with.said.size(); }, deadline));
        }
        if (with.drop != Drop::printerStops) {
            EXPECT_TRUE(waitFor([] { return !PrinterUtil::printing(); }, deadline)) << "every job is followed to its end";
        }
        EXPECT_EQ(window.said(), with.said);
        EXPECT_EQ(int(scheduler->captured(u"capture"_s).size()), with.delivered);
        EXPECT_EQ(recordTitles(), with.record);
        if (!with.record.isEmpty()) {
            EXPECT_EQ(sqliteCommand(u"SELECT timestamp || ' ' || fileName FROM record"_s), recordAsTold)
                << "a record written anew keeps the print's own time";
        }
        // A quit ends the following, and the record stays as it is.
        eventBus().fire(AppExitEvent{});
        EXPECT_TRUE(waitFor([] { return !PrinterUtil::printing(); }, deadline));
        EXPECT_EQ(recordTitles(), with.record);
        if (window.shown<BWAlertMessageWidget>())
            BWDialogHelper::dismiss();
        if (!page.isNull()) {
            dismissPreviewTemplateDialog();
            dismissPreviewTemplateSerialDialog();
        }
        ASSERT_TRUE(waitFor([&] { return page.isNull(); }, deadline));
    }
}

// Prints whose jobs wait on a stopped printer are followed for as long as it stays stopped; the
// next print still goes, even where the shared pool of workers has one thread (as on a machine of
// one or two cores with another print followed).
TEST_F(PrintingSystemStatesTest, PrintsFollowedOnAStoppedPrinterDoNotHoldUpTheNextPrint)
{
    QThreadPool *shared = QThreadPool::globalInstance();
    const int threads = shared->maxThreadCount();
    const auto restore = qScopeGuard([&] { shared->setMaxThreadCount(threads); });
    shared->setMaxThreadCount(1);
    startScheduler();
    ASSERT_TRUE(scheduler->command(u"lpadmin"_s, {u"-p"_s, u"capture"_s, u"-v"_s, u"capture:failing"_s, u"-o"_s,
                                                  u"printer-error-policy=stop-printer"_s}));
    PreviewWindow window;
    for (int print = 1; print <= 3; ++print) {
        SCOPED_TRACE(print);
        const QPointer<PreviewTemplatePage> page = printShelf(window);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(waitFor([&] { return window.said().count(sent) == print; }, deadline));
        ASSERT_TRUE(waitFor([&] { return page.isNull(); }, deadline));
    }
    EXPECT_TRUE(PrinterUtil::printing()) << "the jobs are still followed";
    eventBus().fire(AppExitEvent{});
    EXPECT_TRUE(waitFor([] { return !PrinterUtil::printing(); }, deadline));
    // Each print told that the printer stopped.
    for (int alert = 0; alert < 3 && window.shown<BWAlertMessageWidget>(); ++alert)
        BWDialogHelper::dismiss();
}

// The events of the run's jobs are lost: the last reading asks the slow scheduler about every job,
// and still ends within the run's limit, however many labels there are.
TEST_F(PrintingSystemStatesTest, TheLastReadingEndsWithinTheRunsLimitWhenTheEventsAreLost)
{
    startScheduler(State::eventsLostOnASlowScheduler);
    PreviewWindow window;
    showPreviewTemplateSerialDialog(serialLabel());
    const QPointer<PreviewTemplateSerialPage> page = window.shown<PreviewTemplateSerialPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(runOfFour(page->util()));
    gate->holdFates();
    page->content()->leftBar()->printButton()->click();
    ASSERT_TRUE(waitFor([&] { return gate->fatesAsked() == 1; }, deadline));
    ASSERT_TRUE(scheduler->cancelSubscriptions());
    const auto asked = Clock::now();
    gate->releaseFates();
    ASSERT_TRUE(waitFor([&] { return gate->fatesTold() == 1; }, deadline));
    EXPECT_LT(Clock::now() - asked, slowSchedulersLimit) << "one limit for the whole reading";
    ASSERT_TRUE(waitFor([&] { return !window.said().isEmpty(); }, deadline));
    EXPECT_EQ(window.said(), QStringList{u"Send successfully"_s});
    EXPECT_EQ(recordTitles(), u"Serial"_s);
    EXPECT_GT(standIn->pauses(), 0);
    ASSERT_TRUE(waitFor([&] { return page.isNull(); }, deadline));
}

// How the scheduler goes away while a print's label waits on its paused queue, once the print told.
enum class Away {
    // Stopped and started again, as the system does when its logs rotate: the job stays.
    restarted,
    // Frozen past the follower's wait for an answer, then answering again.
    frozen,
    // Killed and started again: whether the job survives is the scheduler's to say.
    killedAndRestarted,
};

// A print followed on a paused queue is followed on whatever becomes of the scheduler: the
// following asks again until it answers, then reads the job by its id. A label cancelled meanwhile
// is told cancelled and leaves the record; one the scheduler no longer knows may not have printed,
// and the record counts it so. While the label waits, the paused printer is told once; once the
// label ended, that is no longer news.
TEST_F(PrintingSystemStatesTest, AFollowedPrintIsToldWhatBecameOfItsLabelWhateverBecameOfTheScheduler)
{
    const QString cancelled =
        u"Printer capture did not print these labels of \"Shelf\" (cancelled or dropped by the printer): #1\n"
        u"1 of 1 labels sent"_s;
    const QString lost = u"Printer capture no longer tells what became of some labels of \"Shelf\"\n"
                         u"1 labels may not have printed: check the printer before printing them again\n"
                         u"1 of 1 labels sent"_s;
    const QString paused = u"Printer capture has stopped (Paused): the labels of \"Shelf\" not printed yet wait there "
                           u"until it prints again"_s;
    const struct
    {
        const char *name;
        Away away;
    } cases[] = {
        {"restarted, then the label cancelled", Away::restarted},
        {"frozen past a wait, then the label cancelled", Away::frozen},
        {"killed and restarted", Away::killedAndRestarted},
    };
    for (const auto &with : cases) {
        SCOPED_TRACE(with.name);
        startScheduler();
        ASSERT_TRUE(scheduler->command(u"cupsdisable"_s, {u"capture"_s}));
        PreviewWindow window;
        const QPointer<PreviewTemplatePage> page = printShelf(window);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(waitFor([&] { return window.said().size() == 2; }, deadline));
        EXPECT_EQ(window.said(), (QStringList{sent, paused}));
        ASSERT_TRUE(waitFor([&] { return page.isNull(); }, deadline));
        EXPECT_EQ(recordTitles(), u"Shelf"_s);
        EXPECT_EQ(PrinterUtil::atQuit(), QList{AtQuit::waitsOnStoppedPrinter}) << "the exit question tells it";

        switch (with.away) {
        case Away::restarted:
            ASSERT_TRUE(scheduler->restart());
            break;
        case Away::frozen:
            ASSERT_TRUE(scheduler->freeze());
            // The follower's request meets the silence and gives up, and it asks again.
            ASSERT_TRUE(waitFor([&] { return cups->follower()->unansweredReadings() > 0; }, deadline));
            ASSERT_TRUE(scheduler->thaw());
            break;
        case Away::killedAndRestarted:
            ASSERT_TRUE(scheduler->kill());
            ASSERT_TRUE(scheduler->restart());
            break;
        }
        // A job the scheduler kept is cancelled; one it lost, it no longer knows.
        const bool kept = scheduler->pendingJobs(u"capture"_s) == 1;
        ASSERT_TRUE(kept || with.away == Away::killedAndRestarted) << "only a killed scheduler loses the job";
        if (kept) {
            ASSERT_TRUE(scheduler->command(u"cancel"_s, {u"capture-1"_s}));
        }
        ASSERT_TRUE(waitFor([&] { return window.said().size() == 2 && window.said().last() != paused; }, deadline));
        EXPECT_EQ(window.said(), (QStringList{sent, kept ? cancelled : lost}));
        EXPECT_EQ(recordTitles(), kept ? QString() : u"Shelf (0/1)"_s);
        EXPECT_TRUE(waitFor([] { return !PrinterUtil::printing(); }, deadline)) << "the label is followed to its end";
        BWDialogHelper::dismiss();
    }
}

// News of a print that comes while the user types in a box leaves the keyboard there: the keys
// typed go on into the box, Return applies it, and a click beside the news does not close it unread.
// Its button closes the news alone, not a question that opened under it; a record the user deleted
// meanwhile stays deleted.
TEST_F(PrintingSystemStatesTest, LaterNewsNeverTakesTheKeysTypedNorClosesAnotherQuestion)
{
    startScheduler();
    bring(State::heldPrinting);
    const QString dropped =
        u"Printer capture did not print these labels of \"Shelf\" (cancelled or dropped by the printer): #1\n"
        u"1 of 1 labels sent"_s;
    PreviewWindow window;
    window.window()->activateWindow();
    TemplateBean record = renderedShelfLabel();
    record.title = u"Shelf"_s;
    const auto printOnce = [&] {
        const int toldBefore = int(window.toasts.count(sent));
        const QPointer<PreviewTemplatePage> page = printShelf(window);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(waitFor([&] { return window.toasts.count(sent) == toldBefore + 1 && page.isNull(); }, deadline));
    };
    ASSERT_NO_FATAL_FAILURE(printOnce());

    // The next preview's copies box holds "2" as typed when the printer drops the label.
    showPreviewTemplateDialog(record);
    const QPointer<PreviewTemplatePage> next = window.shown<PreviewTemplatePage>();
    ASSERT_NE(next, nullptr);
    QLineEdit *copies = next->leftBar()->numCell()->field()->lineEdit();
    copies->setFocus();
    copies->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), u"2"_s);
    ASSERT_TRUE(finishPrinting("fail\n"));
    ASSERT_TRUE(waitFor([&] { return window.said().size() == 2; }, deadline));
    EXPECT_EQ(window.said().last(), dropped);
    EXPECT_EQ(QApplication::focusWidget(), copies) << "the news leaves the keyboard in the box";
    QTest::keyClicks(QApplication::focusWidget(), u"5"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(copies->text(), u"25"_s);
    EXPECT_EQ(recordTitles(), QString()) << "the record of a label that did not print goes";

    // A click beside the news does not close it unread.
    QWidget *news = window.shown<BWAlertMessageWidget>();
    ASSERT_NE(news, nullptr);
    QWidget *host = news;
    while (host->parentWidget() != window.window())
        host = host->parentWidget();
    QTest::mouseClick(host, Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::processEvents();
    ASSERT_NE(window.shown<BWAlertMessageWidget>(), nullptr);
    EXPECT_EQ(window.said().last(), dropped);
    const auto pressSure = [&](const QString &message) {
        for (auto *alert : window.window()->findChildren<BWAlertDialog *>()) {
            const auto *shownMessage = alert->findChild<BWAlertMessageWidget *>();
            if (alert->isVisible() && shownMessage
                && PreviewWindow::asRead(shownMessage->messageLabel()->text()) == message) {
                alert->actionBar()->positiveButton()->click();
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(pressSure(dropped));
    ASSERT_TRUE(waitFor([&] { return window.shown<BWAlertMessageWidget>() == nullptr; }, deadline));
    dismissPreviewTemplateDialog();
    ASSERT_TRUE(waitFor([&] { return next.isNull(); }, deadline));

    // Another print, whose record the user deletes; a question is open when its label is dropped.
    ASSERT_NO_FATAL_FAILURE(printOnce());
    ASSERT_EQ(recordTitles(), u"Shelf"_s);
    const QString row = sqliteCommand(u"SELECT id FROM record"_s).trimmed();
    const QString file = sqliteCommand(u"SELECT fileDir || '/' || fileName FROM record"_s).trimmed();
    ASSERT_TRUE(CacheDBUtil::deleteTemplate(row, file, true));
    const QString question = u"Delete the record?"_s;
    const QFuture<std::optional<BWDialogButtonType>> asked =
        BWDialogHelper::showMessageAlertDialog(question, u"Delete"_s, {}, {});
    ASSERT_TRUE(finishPrinting("fail\n"));
    ASSERT_TRUE(waitFor([&] { return pressSure(dropped); }, deadline));
    QCoreApplication::processEvents();
    EXPECT_FALSE(asked.isFinished()) << "the question stays open";
    EXPECT_EQ(window.said().last(), question);
    EXPECT_EQ(recordTitles(), QString()) << "a deleted record stays deleted";
    EXPECT_TRUE(QDir(CacheDBUtil::templateFileDir(true)).entryList(QDir::Files).isEmpty());
    BWDialogHelper::dismiss();
    eventBus().fire(AppExitEvent{});
}

} // namespace
