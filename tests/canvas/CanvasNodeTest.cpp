/*
 * Checks how a canvas node is written to JSON, how it accepts or refuses changes, and how node
 * keys are handed out. Nodes are built from a partial option list and driven directly, without a
 * controller, then read back through getters or as JSON. The key test depends on order, since each
 * key must exceed the one before it.
 */
#include "BoxNode.h"
#include "NodeKey.h"

#include <gtest/gtest.h>

#include <QSet>

TEST(CanvasNode, BasicJsonWritesTheBaseKeysInOrderWithDoubles)
{
    BoxNode node({.key = QStringLiteral("k1"),
                  .size = QSizeF(20, 10),
                  .label = QStringLiteral("Title"),
                  .quarterTurns = 1,
                  .clipBehavior = ClipBehavior::AntiAlias,
                  .angle = 45,
                  .offset = QPointF(5, 7.5)});
    node.setValue(Json("v"));
    // Comparing the encoded text rather than the Json value makes key order and number spelling
    // count: the width 20 must come out as 20.0, while quarter_turns stays the integer 1.
    EXPECT_EQ(jsontext::encode(node.basicJson()),
              R"({"size":{"width":20.0,"height":10.0},"offset":{"x":5.0,"y":7.5},"quarter_turns":1,)"
              R"("label":"Title","allow_resize":true,"allow_move":true,"clip_behavior":"antiAlias",)"
              R"("ratio_box":false,"value":"v","lock":false,"id":"k1","angle":45.0,"version":"002","device":"windows"})");
}

TEST(CanvasNode, WithoutExplicitSizeTheNaturalSizeIsWrittenAndNullsStayNull)
{
    BoxNode node({.key = QStringLiteral("k2")});
    EXPECT_EQ(node.realSize(), QSizeF(40, 20));
    const Json json = node.basicJson();
    EXPECT_EQ(jsontext::encode(json["size"]), R"({"width":40.0,"height":20.0})");
    EXPECT_TRUE(json["quarter_turns"].is_null());
    EXPECT_TRUE(json["label"].is_null());
    EXPECT_TRUE(json["value"].is_null());
    EXPECT_EQ(json["clip_behavior"], "none");
}

TEST(CanvasNode, UpdateObeysMoveResizeAndLock)
{
    BoxNode locked({.key = QStringLiteral("a"), .size = QSizeF(20, 10), .lock = true, .offset = QPointF(1, 1)});
    locked.setOffset(QPointF(50, 50));
    // Of these three fields the lock holds back the offset alone; size and angle still go through.
    locked.update({.offset = QPointF(60, 60), .size = QSizeF(30, 30), .angle = 15});
    EXPECT_EQ(locked.offset(), QPointF(1, 1));
    EXPECT_EQ(locked.realSize(), QSizeF(30, 30));
    EXPECT_EQ(locked.angle(), 15);
    locked.update({.lock = false});
    locked.setOffset(QPointF(2, 3));
    EXPECT_EQ(locked.offset(), QPointF(2, 3));

    BoxNode fixed({.key = QStringLiteral("b"), .size = QSizeF(20, 10), .allowResize = false, .allowMove = false});
    fixed.update({.offset = QPointF(9, 9), .size = QSizeF(99, 99)});
    EXPECT_EQ(fixed.offset(), QPointF(0, 0));
    EXPECT_EQ(fixed.realSize(), QSizeF(20, 10));
}

TEST(CanvasNode, ClampSizeFollowsItsSteps)
{
    // The ratio comes from the node's own size, 20 / 10 = 2, not from the size passed in. So 30 x
    // 3 has its height raised to 10 and its width reset to 10 * 2 = 20.
    BoxNode node({.key = QStringLiteral("c"), .size = QSizeF(20, 10)});
    struct Row { QSizeF in; bool ratio; QSizeF out; };
    const Row rows[] = {
        {{5, 40}, false, {10, 40}},
        {{5, 40}, true, {20, 10}},   // width to 10, height 10 / 2 = 5, then height back to 10 with the ratio
        {{30, 3}, false, {30, 10}},
        {{30, 3}, true, {20, 10}},
        {{30, 12}, true, {30, 12}},  // within limits: unchanged, even with the ratio
        {{4, 4}, false, {10, 10}},
    };
    for (const Row &row : rows)
        EXPECT_EQ(node.clampSize(row.in, row.ratio), row.out) << row.in.width() << "x" << row.in.height() << " ratio " << row.ratio;
}

TEST(CanvasNode, IsEqualJsonIgnoresVersionAndDeviceAndNeedsARecord)
{
    BoxNode node({.key = QStringLiteral("d"), .size = QSizeF(20, 10)});
    Json stored = node.toJson();
    stored["version"] = "001";
    stored["device"] = "android";
    EXPECT_TRUE(node.isEqualJson(&stored));
    EXPECT_FALSE(node.isEqualJson(nullptr));
    stored["label"] = "changed";
    EXPECT_FALSE(node.isEqualJson(&stored));
    // Keys listed here are left out of the comparison as well.
    EXPECT_TRUE(node.isEqualJson(&stored, {QStringLiteral("label")}));
}

TEST(NodeKey, KeysAreStrictlyIncreasingEvenWithinOneMicrosecond)
{
    QSet<QString> seen;
    qint64 previous = 0;
    for (int i = 0; i < 10000; ++i) {
        const QString key = NodeKey::next();
        // toLongLong() gives 0 for text that is not a number, so a malformed key fails here too.
        EXPECT_GT(key.toLongLong(), previous);
        previous = key.toLongLong();
        seen.insert(key);
    }
    EXPECT_EQ(seen.size(), 10000);

    // The block covers first to first + 4, so the next single key is first + 5 at the earliest.
    const std::int64_t first = NodeKey::reserve(5);
    EXPECT_GT(first, previous);
    EXPECT_GE(NodeKey::next().toLongLong(), first + 5);
}
