// The jobs of many prints followed at once, through PrinterUtil and the CUPS package, on a private
// scheduler of the test's own whose queue holds them (paused): one thread and one subscription for
// all of them, however many, and a burst of cancels larger than the scheduler keeps events of read
// back from the jobs' states, so that every print hears its label cancelled.
#include "PrintingFixture.h"

#include "PixspoolCups.h"
#include "PrinterUtil.h"
#include "PrivateScheduler.h"

#include <QDir>
#include <QImage>
#include <QTest>
#include <QThreadPool>

#include <map>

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

} // namespace
