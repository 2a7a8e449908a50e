// The printer list with the supported models first, the default printer, the current printer and
// the change events, on the private CUPS schedulers; and a scheduler that never answers, which
// leaves the interface turning while the list and the preferences dialog wait for it, and the
// chosen printer chosen.
#include "PrintingFixture.h"

#include "AppEvents.h"
#include "CupsPreferencesDialog.h"
#include "EventBus.h"
#include "PixspoolCups.h"
#include "PrinterUtil.h"
#include "PrivateScheduler.h"
#include "StalledScheduler.h"
#include "WaitFor.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>

namespace {

QStringList names(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *name : list)
        result.append(QString::fromUtf8(name));
    return result;
}

// The two handlers only count, so a test reads how many events have come since SetUp. Both
// subscriptions are made with `owner`, which is declared before them and so outlives them: members
// go in reverse order.
class PrinterListTest : public PrintingTest
{
protected:
    void SetUp() override
    {
        // The base clears the printer state before the counting begins, so each test starts with
        // both counts at 0.
        PrintingTest::SetUp();
        subscription = eventBus().on<CurrentPrinterChange>(&owner, [this](const CurrentPrinterChange &) { ++changes; });
        listSubscription = eventBus().on<PrinterListChange>(&owner, [this](const PrinterListChange &) { ++lists; });
    }

    // The bus delivers through the event loop.
    int deliveredChanges()
    {
        // The result is the running total since SetUp, not the events since the last call, so
        // successive expectations in a test add up.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return changes;
    }

    // Loads the list and waits until it is in place and its event has come.
    void load()
    {
        // Read before the load starts, so that its event cannot slip in uncounted. The future and
        // the event are both awaited, since the end of one does not show that the other has come.
        const int before = lists;
        const QFuture<void> listed = PrinterUtil::loadData();
        ASSERT_TRUE(waitFor([&] { return listed.isFinished() && lists > before; })) << "the list arrives";
        EXPECT_EQ(lists, before + 1) << "one event a load";
    }

    static void useServer(const char *server)
    {
        PrinterUtil::setPackage(std::make_shared<pixspool::PixspoolCups>(server));
    }

    QObject owner;
    EventSubscription subscription;
    EventSubscription listSubscription;
    int changes = 0;
    int lists = 0;
};

TEST(PrinterOrderTest, SupportedModelsFirstInTheModelsOrder)
{
    struct Case
    {
        const char *what;
        QStringList installed;
        QStringList models;
        QStringList ordered;
    };
    // Each row is worked by walking the models in order, moving the first equal name of each to
    // the front, then adding what is left. With A, B, C, D installed and the models D, B, the
    // models give D, B and the rest A, C. With A, B, B and the model B, the first B moves and the
    // second stays behind A.
    const Case cases[] = {
        {"models first, the rest in the system's order", names({"A", "B", "C", "D"}), names({"B", "D"}),
         names({"B", "D", "A", "C"})},
        {"in the models' order, not the system's", names({"A", "B", "C", "D"}), names({"D", "B"}),
         names({"D", "B", "A", "C"})},
        {"a name that differs in letter case is no model", names({"a", "B"}), names({"A"}), names({"a", "B"})},
        {"spaces count", names({"B ", "B"}), names({"B"}), names({"B", "B "})},
        {"only the first equal name moves", names({"A", "B", "B"}), names({"B"}), names({"B", "A", "B"})},
        {"a model without a printer adds nothing", names({"A"}), names({"X"}), names({"A"})},
        {"no printers", {}, names({"B"}), {}},
    };
    for (const Case &row : cases)
        EXPECT_EQ(PrinterUtil::orderPrinters(row.installed, row.models), row.ordered) << row.what;
}

// Asks the package directly, without PrinterUtil. printers() and defaultPrinter() give the same
// for a scheduler that does not answer as for one with nothing to tell; only printerList() keeps
// the two apart, with an empty optional for no answer.
TEST_F(PrinterListTest, TheSchedulersQueuesAndDefault)
{
    pixspool::PixspoolCups list(PRINTING_LIST_SERVER);
    EXPECT_EQ(list.printers(), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(list.defaultPrinter(), std::optional<std::string>("C"));

    pixspool::PixspoolCups jobs(PRINTING_JOBS_SERVER);
    EXPECT_EQ(jobs.printers(), (std::vector<std::string>{"capture", "failing", "label203", "label300"}));
    EXPECT_EQ(jobs.defaultPrinter(), std::nullopt);

    pixspool::PixspoolCups unreachable(std::string(PRINTING_CAPTURED) + "/no-such.sock");
    EXPECT_TRUE(unreachable.printers().empty());
    EXPECT_EQ(unreachable.defaultPrinter(), std::nullopt);
    EXPECT_FALSE(unreachable.printerList().has_value()) << "no answer is no empty list";

    // A scheduler without queues answers with an empty list.
    const PrivateScheduler emptied;
    ASSERT_TRUE(emptied.running());
    // These four are the whole "jobs" set, as expected above. A queue added to that set must be
    // deleted here too, or the list does not come out empty.
    for (const char *queue : {"capture", "failing", "label203", "label300"})
        ASSERT_TRUE(emptied.command(QStringLiteral("lpadmin"), {QStringLiteral("-x"), QString::fromUtf8(queue)}));
    const std::optional<pixspool::Pixspool::PrinterList> none =
        pixspool::PixspoolCups(emptied.server().toStdString()).printerList();
    // An ASSERT, because the next lines dereference the optional.
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->printers.empty());
    EXPECT_EQ(none->defaultPrinter, std::nullopt);
}

// The expected event totals follow the current printer: none to C is 1, C to A is 2, the reload
// that keeps A adds nothing, A to none is 3, none to "capture" is 4 and "capture" back to C is 5.
// The last two are checked together at the end.
TEST_F(PrinterListTest, LoadDataOrdersTheListAndTakesTheDefaultOnlyWhileNoneIsCurrent)
{
    publishModels(names({"B", "D"}));
    useServer(PRINTING_LIST_SERVER);
    EXPECT_TRUE(PrinterUtil::printers().isEmpty()) << "empty until the first load";

    load();
    EXPECT_EQ(PrinterUtil::printers(), names({"B", "D", "A", "C"}));
    EXPECT_EQ(PrinterUtil::currentPrinter(), QStringLiteral("C")) << "the default while none was current";
    EXPECT_EQ(deliveredChanges(), 1);

    PrinterUtil::setCurrentPrinter(QStringLiteral("A"));
    EXPECT_EQ(deliveredChanges(), 2);
    load();
    EXPECT_EQ(PrinterUtil::currentPrinter(), QStringLiteral("A")) << "the default never replaces a chosen printer";
    EXPECT_EQ(deliveredChanges(), 2);

    // A printer the system no longer lists gives way to the system's default, or to none where there
    // is no default, so that nothing names a printer that is gone.
    useServer(PRINTING_JOBS_SERVER);
    load();
    EXPECT_EQ(PrinterUtil::printers(), names({"capture", "failing", "label203", "label300"}));
    EXPECT_TRUE(PrinterUtil::currentPrinter().isEmpty()) << "no default to take its place";
    EXPECT_EQ(deliveredChanges(), 3);
    PrinterUtil::setCurrentPrinter(QStringLiteral("capture"));
    useServer(PRINTING_LIST_SERVER);
    load();
    EXPECT_EQ(PrinterUtil::currentPrinter(), QStringLiteral("C")) << "the default takes the place of the gone printer";
    EXPECT_EQ(deliveredChanges(), 5);
}

// No list is loaded here, so the names are accepted without being among the printers. B counts
// once, then "b", which differs only in letter case, and the empty name make 3. The last two are
// delivered together and still count separately, so events are not merged.
TEST_F(PrinterListTest, OneChangeEventPerRealChange)
{
    PrinterUtil::setCurrentPrinter(QStringLiteral("B"));
    PrinterUtil::setCurrentPrinter(QStringLiteral("B"));
    EXPECT_EQ(deliveredChanges(), 1) << "choosing the same printer again changes nothing";
    PrinterUtil::setCurrentPrinter(QStringLiteral("b"));
    PrinterUtil::setCurrentPrinter(QString());
    EXPECT_EQ(deliveredChanges(), 3);
    EXPECT_TRUE(PrinterUtil::currentPrinter().isEmpty());
}

// With no default, the current printer stays empty through the load, and a change from none to
// none sends no event, although the list itself arrives.
TEST_F(PrinterListTest, WithoutADefaultNoPrinterBecomesCurrent)
{
    publishModels(names({"label203"}));
    useServer(PRINTING_JOBS_SERVER);
    load();
    EXPECT_EQ(PrinterUtil::printers(), names({"label203", "capture", "failing", "label300"}));
    EXPECT_TRUE(PrinterUtil::currentPrinter().isEmpty());
    EXPECT_EQ(deliveredChanges(), 0);
}

// The first load asks the "list" scheduler, so its answer would be A to D. The package is then
// swapped and a second load started while the first may still be running.
TEST_F(PrinterListTest, OnlyTheLatestLoadIsTaken)
{
    useServer(PRINTING_LIST_SERVER);
    const QFuture<void> first = PrinterUtil::loadData();
    useServer(PRINTING_JOBS_SERVER);
    load();
    // The earlier load may finish after the later one. Its future is awaited and the event loop
    // turned once more, so that a late result would have had its chance to replace the list before
    // the checks.
    ASSERT_TRUE(waitFor([&] { return first.isFinished(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(PrinterUtil::printers(), names({"capture", "failing", "label203", "label300"}))
        << "the earlier answer is dropped";
    EXPECT_EQ(lists, 1);

    // The same with clear() in place of a second load: the dropped load must neither fill the list
    // nor send an event, so the count stays at 1.
    const QFuture<void> cleared = PrinterUtil::loadData();
    PrinterUtil::clear();
    ASSERT_TRUE(waitFor([&] { return cleared.isFinished(); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(PrinterUtil::printers().isEmpty()) << "a load from before a clear changes nothing";
    EXPECT_EQ(lists, 1);
}

TEST_F(PrinterListTest, AnUnreachableSchedulerNeverHoldsTheInterface)
{
    const std::pair<const char *, StalledScheduler::Kind> cases[] = {
        {"a scheduler whose connections never complete", StalledScheduler::Kind::neverConnects},
        {"a scheduler that never answers", StalledScheduler::Kind::neverAnswers},
    };
    for (const auto &[what, kind] : cases) {
        SCOPED_TRACE(what);
        const StalledScheduler stalled(kind);
        ASSERT_TRUE(stalled.ready());
        // Both cases share one fixture, so the list and current printer of the previous round are
        // cleared here, while the event count runs on and is compared with `listsBefore`.
        PrinterUtil::clear();
        // Unlike useServer(), this also passes a preferences dialog, which the preferences() call
        // below needs to exercise the waiting of both.
        PrinterUtil::setPackage(
            std::make_shared<pixspool::PixspoolCups>(stalled.address(), std::make_shared<CupsPreferencesDialog>()));
        PrinterUtil::setCurrentPrinter(QStringLiteral("label203"));
        const int listsBefore = lists;

        // A probe that counts the turns of the interface thread's event loop while the print
        // system is being asked.
        bool waiting = true;
        int turns = 0;
        QTimer probe;
        probe.setInterval(5);
        QObject::connect(&probe, &QTimer::timeout, [&] { turns += waiting ? 1 : 0; });
        probe.start();

        const QFuture<void> listed = PrinterUtil::loadData();
        // This thread has not returned to its event loop yet. Had loadData() waited for the
        // scheduler here, the future would already be finished.
        EXPECT_FALSE(listed.isFinished()) << "the listing returns before the scheduler answered";
        bool closed = false;
        PrinterUtil::preferences([&closed] { closed = true; });
        EXPECT_FALSE(closed) << "so does the preferences dialog";

        // The two minutes are only a ceiling for a slow machine; the wait ends as soon as both
        // have given up.
        ASSERT_TRUE(waitFor([&] { return listed.isFinished() && closed; }, std::chrono::seconds(120)))
            << "both give up after a short wait";
        // Stops the count here, so that turns made after both gave up do not help to reach the
        // minimum. At one turn per 5 ms, 20 turns are about a tenth of a second of a running event
        // loop.
        waiting = false;
        // Each wait ends after a few seconds: hundreds of probe turns on an idle machine.
        EXPECT_GE(turns, 20) << "the interface thread kept turning meanwhile";
        // The event can come after the future has finished, so it is awaited separately.
        EXPECT_TRUE(waitFor([&] { return lists == listsBefore + 1; })) << "the load still ends";
        EXPECT_FALSE(PrinterUtil::listAnswered());
        EXPECT_TRUE(PrinterUtil::printers().isEmpty());
        EXPECT_EQ(PrinterUtil::currentPrinter(), QStringLiteral("label203"))
            << "no answer is no empty list: the chosen printer stays";
        for (QWidget *widget : QApplication::topLevelWidgets())
            EXPECT_EQ(qobject_cast<CupsPreferencesWindow *>(widget), nullptr) << "no dialog without preferences";
    }
}

} // namespace
