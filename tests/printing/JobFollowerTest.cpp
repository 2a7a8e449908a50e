// The jobs of many prints followed at once, through PrinterUtil and the CUPS package, on a private
// scheduler of the test's own whose queue holds them (paused): one thread and one subscription for
// all of them, however many, and a burst of cancels larger than the scheduler keeps events of read
// back from the jobs' states, so that every print hears its label cancelled.
#include "PrintingFixture.h"

#include "PixspoolCups.h"
#include "CupsJobFollower.h"
#include "PrinterUtil.h"
#include "PrivateScheduler.h"
#include "StandInScheduler.h"

#include <QDir>
#include <QImage>
#include <QTest>
#include <QThreadPool>

#include <map>
#include <mutex>
#include <vector>

namespace {

// The threads of this process.
int threads()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

class JobFollowerTest : public PrintingTest
{
protected:
    void TearDown() override
    {
        PrinterUtil::clear();
        PrintingTest::TearDown();
    }
};

TEST_F(JobFollowerTest, EveryPrintIsFollowedByOneThreadAndOneSubscriptionAndABurstOfEndsIsReadBack)
{
    PrivateScheduler scheduler;
    ASSERT_TRUE(scheduler.running());
    ASSERT_TRUE(scheduler.command(QStringLiteral("cupsdisable"), {QStringLiteral("capture")}));
    auto package = std::make_shared<pixspool::PixspoolCups>(scheduler.server().toStdString());
    PrinterUtil::init();
    PrinterUtil::setPackage(package);
    PrinterUtil::setCurrentPrinter(QStringLiteral("capture"));
    QImage label(80, 40, QImage::Format_ARGB32);
    label.fill(Qt::black);

    // More than the scheduler keeps events of (100): their cancels overflow what it keeps.
    constexpr int prints = 110;
    const int threadsBefore = threads();
    QObject receiver;
    std::map<int, pixspool::JobsFollowed> heard;
    for (int print = 0; print < prints; ++print) {
        const std::shared_ptr<pixspool::JobWatch> watch = PrinterUtil::watchJobs(AtQuit::goesOnUntold);
        ASSERT_NE(watch, nullptr);
        const QFuture<PrintOutcome> printed = PrinterUtil::printImage(1, label, 5.0, 10.0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return printed.isFinished(); }, 60000));
        ASSERT_EQ(printed.result(), PrintOutcome::sent);
        const QFuture<std::vector<pixspool::JobFate>> fates = PrinterUtil::jobFates(watch);
        ASSERT_TRUE(QTest::qWaitFor([&] { return fates.isFinished(); }, 60000));
        ASSERT_EQ(fates.result(), std::vector{pixspool::JobFate::waiting});
        PrinterUtil::followJobs(watch, &receiver,
                                [&heard, print](const pixspool::JobsFollowed &news) { heard[print] = news; });
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return package->follower()->printsFollowed() == prints; }, 60000));
    // The shared workers may have started their threads meanwhile; nothing else may grow with the prints.
    EXPECT_LE(threads() - threadsBefore, QThreadPool::globalInstance()->maxThreadCount() + 2);
    // The runs' own subscriptions went once their jobs were handed over.
    EXPECT_TRUE(QTest::qWaitFor([&] { return scheduler.subscriptions().value_or(prints) <= 1; }, 60000))
        << "subscriptions: " << scheduler.subscriptions().value_or(-1);

    // The paused queue stops the printer: told to every print, once, with its reason.
    ASSERT_TRUE(QTest::qWaitFor([&] { return int(heard.size()) == prints; }, 60000));
    for (const auto &[print, news] : heard) {
        EXPECT_EQ(news.printerStopped, std::optional<std::string>("Paused")) << print;
        EXPECT_FALSE(news.over) << print;
    }
    heard.clear();

    ASSERT_TRUE(scheduler.command(QStringLiteral("cancel"), {QStringLiteral("-a"), QStringLiteral("capture")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return int(heard.size()) == prints; }, 60000));
    for (const auto &[print, news] : heard) {
        EXPECT_TRUE(news.over) << print;
        EXPECT_EQ(news.fates, std::vector{pixspool::JobFate::dropped}) << print << " was cancelled";
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !package->follower()->threadRunning(); }, 60000))
        << "the follower's thread ends with nothing to follow";
}

// A reading that read the jobs' states before a print's job was made, and ends after the print
// joined, has nothing to say of that job: the print is not told it may not have printed.
TEST_F(JobFollowerTest, APrintThatJoinsWhileAReadingIsOnItsWayIsToldOnlyWhatBecameOfItsJob)
{
    PrivateScheduler scheduler;
    ASSERT_TRUE(scheduler.running());
    ASSERT_TRUE(scheduler.command(QStringLiteral("cupsdisable"), {QStringLiteral("capture")}));
    StandInScheduler standIn(scheduler.server(), std::chrono::milliseconds::zero());
    ASSERT_TRUE(standIn.ready());
    standIn.holdAnswers();
    pixspool::CupsJobFollower follower(standIn.address());

    std::mutex heardMutex;
    std::vector<pixspool::JobsFollowed> heardOfLater;
    const std::optional<int> first = scheduler.submit(QStringLiteral("capture"));
    ASSERT_TRUE(first);
    follower.follow("capture", {*first}, {}, [](const pixspool::JobsFollowed &) {});
    // The follower's first reading: a subscription, its events, the jobs' states, then the printer.
    for (int answer = 1; answer <= 3; ++answer) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return standIn.answersHeld() == answer; }, 60000)) << answer;
        standIn.letOneGo();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return standIn.answersHeld() == 4; }, 60000));
    const std::optional<int> later = scheduler.submit(QStringLiteral("capture"));
    ASSERT_TRUE(later);
    follower.follow("capture", {*later}, {}, [&](const pixspool::JobsFollowed &news) {
        const std::lock_guard lock(heardMutex);
        heardOfLater.push_back(news);
    });
    standIn.letAllGo();

    ASSERT_TRUE(scheduler.command(QStringLiteral("cancel"), {QStringLiteral("capture-%1").arg(*later)}));
    const auto over = [&] {
        const std::lock_guard lock(heardMutex);
        return !heardOfLater.empty() && heardOfLater.back().over;
    };
    ASSERT_TRUE(QTest::qWaitFor(over, 60000));
    const std::lock_guard lock(heardMutex);
    for (std::size_t news = 0; news + 1 < heardOfLater.size(); ++news)
        EXPECT_FALSE(heardOfLater[news].over) << news;
    EXPECT_EQ(heardOfLater.back().fates, std::vector{pixspool::JobFate::dropped});
}

} // namespace
