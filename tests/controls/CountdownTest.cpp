// The countdown of the send-code buttons on the toolkit's timer: made stopped, restarted from its
// full count, paused, and ended with its handler once.
#include "WaitFor.h"
#include "design/BWCountdown.h"

#include <gtest/gtest.h>

#include <QTest>

using namespace std::chrono_literals;

// The whole life of one countdown: made stopped, started by its controller, run down to zero and
// left alone after that. With a count of 3 and ticks of 20 ms it takes about 60 ms.
TEST(CountdownTest, CountsDownFromTheStartAndEndsOnce)
{
    BWCountdownController controller;
    int ended = 0;
    QStringList shown;
    // Every text the control shows is built here.
    BWCountdown countdown(&controller, {3, 20ms,
                                        [&](int left) {
                                            // Logging inside the builder turns the list into a
                                            // record of the texts asked for, so a skipped or
                                            // repeated one shows up too.
                                            shown << QStringLiteral("( %1s )").arg(left);
                                            return shown.last();
                                        },
                                        [&] { ++ended; }});
    EXPECT_EQ(countdown.text(), QStringLiteral("( 3s )")) << "made stopped, showing the full count";
    // 80 ms is room for four ticks, so a countdown that had started by itself would no longer
    // stand at 3.
    QTest::qWait(80);
    EXPECT_FALSE(countdown.running());
    EXPECT_EQ(countdown.remaining(), 3);

    shown.clear();
    controller.restart();
    EXPECT_TRUE(countdown.running());
    ASSERT_TRUE(waitFor([&] { return ended > 0; }));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("( 3s )"), QStringLiteral("( 2s )"), QStringLiteral("( 1s )"),
                                  QStringLiteral("( 0s )")}));
    EXPECT_FALSE(countdown.running());
    EXPECT_EQ(ended, 1);
    QTest::qWait(80);
    EXPECT_EQ(ended, 1) << "no tick after the end";
    EXPECT_EQ(countdown.remaining(), 0);
}

TEST(CountdownTest, PauseStopsAndRestartBeginsAgainFromTheFullCount)
{
    BWCountdownController controller;
    int ended = 0;
    BWCountdown countdown(&controller, {60, 10ms, {}, [&] { ++ended; }});
    controller.restart();
    // Three ticks are enough to show that it runs, and 57 left keeps the end far off, so the
    // handler stays silent.
    ASSERT_TRUE(waitFor([&] { return countdown.remaining() <= 57; }));
    controller.pause();
    // Read after the pause, since more ticks may have passed since the wait ended.
    const int paused = countdown.remaining();
    QTest::qWait(60);
    EXPECT_FALSE(countdown.running());
    EXPECT_EQ(countdown.remaining(), paused);
    EXPECT_EQ(countdown.text(), QString::number(paused)) << "without a builder the seconds alone";

    controller.restart();
    EXPECT_EQ(countdown.remaining(), 60);
    EXPECT_TRUE(countdown.running());
    EXPECT_EQ(ended, 0);
}
