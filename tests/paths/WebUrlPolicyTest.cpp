/*
 * Checks a table of addresses against the fetch policy: https passes, plain http passes for
 * loopback hosts alone, and ftp, local files, Qt resources and inline data are refused.
 */
#include "WebUrlPolicy.h"

#include <gtest/gtest.h>

TEST(WebUrlPolicy, OnlyHttpsAndLoopbackHttpAreFetched)
{
    const struct
    {
        QString url;
        bool fetchable;
    } cases[] = {
        {QStringLiteral("https://example.com/a.png"), true},
        {QStringLiteral("http://127.0.0.1:9000/a.png"), true},
        {QStringLiteral("http://localhost/a.png"), true},
        {QStringLiteral("http://[::1]:80/a.png"), true},
        {QStringLiteral("http://example.com/a.png"), false},
        {QStringLiteral("ftp://example.com/a.png"), false},
        {QStringLiteral("file:///etc/passwd"), false},
        {QStringLiteral("qrc:/assets/images/check_gou.png"), false},
        {QStringLiteral("data:image/png;base64,AAAA"), false},
    };
    // The address is streamed because a failed EXPECT_EQ doesn't otherwise name its row.
    for (const auto &c : cases)
        EXPECT_EQ(WebUrlPolicy::isFetchable(QUrl(c.url)), c.fetchable) << c.url.toStdString();
}
