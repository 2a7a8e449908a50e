// The fake service itself: a delayed reply whose client gave up is dropped, and the service goes on
// answering.
#include "NetServiceFixture.h"

TEST_F(NetServiceTest, FakeServiceDropsADelayedReplyWhoseClientGaveUp)
{
    NetOptions quick;
    quick.connectTimeoutMs = 200;
    quick.receiveTimeoutMs = 200;
    netClient().setOptions(quick);
    service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/slow"), FakeReply::envelope(Json{{"v", 1}}).delayed(600));
    EXPECT_EQ(getValue(QStringLiteral("/api/v1/slow")), std::nullopt) << "the client gave up after 200 ms";

    ASSERT_TRUE(QTest::qWaitFor([this] { return service.droppedReplies() == 1; }, 10000)) << "the delay passed, the process lives";
    service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/fast"), FakeReply::envelope(Json{{"v", 2}}));
    EXPECT_EQ(getValue(QStringLiteral("/api/v1/fast")), 2);
}
