#pragma once
// Fixtures of the editor node tests: a label controller with the English names of new elements and
// a table of reading cases run against a complete element record.

#include "LabelJsonError.h"
#include "LabelLocalizationsDelegate.h"
#include "node/LabelCanvasNode.h"
#include "state/LabelCanvasController.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A controller on a 100 x 50 mm label whose current string table holds the English names of new
// elements and of a copy; the table the controller chose is restored at the end.
class CvNodeFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Copies `node` to the clipboard and pastes it: the copy the user gets.
    std::shared_ptr<InfiniteCanvasNode> pasteCopyOf(const CanvasNodePtr &node);

    std::unique_ptr<LabelCanvasController> controller;

private:
    std::optional<StringTable> _previous;
};

// One reading case: the record with `key` set to `value` (or removed when there is none), and what
// the node read from it must show; no check means the read must fail with an error naming the key
// (or, inside an object, the inner key `named`).
template <typename Node>
struct ReadCase
{
    const char *key;
    std::optional<Json> value;
    std::function<void(const Node &)> check;
    const char *named = nullptr;
};

template <typename Node>
ReadCase<Node> absent(const char *key, std::function<void(const Node &)> check = nullptr)
{
    return {key, std::nullopt, std::move(check)};
}

template <typename Node>
ReadCase<Node> given(const char *key, Json value, std::function<void(const Node &)> check = nullptr)
{
    return {key, std::move(value), std::move(check)};
}

template <typename Node>
ReadCase<Node> failsNaming(const char *key, Json value, const char *named)
{
    return {key, std::move(value), nullptr, named};
}

template <typename Node, typename Reader>
void expectReads(const Json &record, const std::vector<ReadCase<Node>> &cases, Reader read)
{
    for (const ReadCase<Node> &row : cases) {
        Json changed = record;
        if (row.value)
            changed[row.key] = *row.value;
        else
            changed.erase(row.key);
        const std::string trace = std::string(row.key) + " = " + (row.value ? row.value->dump() : "absent");
        SCOPED_TRACE(trace);
        if (!row.check) {
            try {
                read(changed);
                ADD_FAILURE() << "read without failing";
            } catch (const LabelJsonError &error) {
                const std::string wanted = std::string("\"") + (row.named ? row.named : row.key) + "\"";
                EXPECT_NE(std::string(error.what()).find(wanted), std::string::npos) << error.what();
            }
            continue;
        }
        try {
            const auto node = read(changed);
            row.check(*node);
        } catch (const LabelJsonError &error) {
            ADD_FAILURE() << "failed: " << error.what();
        }
    }
}

// The cases of the keys every element record holds, read alike by every editor node kind.
template <typename Node>
std::vector<ReadCase<Node>> elementKeyCases()
{
    const auto keyIs = [](const char *key) { return [key](const Node &n) { EXPECT_EQ(n.key(), QString::fromLatin1(key)); }; };
    return {
        absent<Node>("id", [](const Node &n) { EXPECT_FALSE(n.key().isEmpty()); }),
        given<Node>("id", nullptr, [](const Node &n) { EXPECT_FALSE(n.key().isEmpty()); }),
        given<Node>("id", "k7", keyIs("k7")),
        given<Node>("id", 7),
        absent<Node>("allow_resize"),
        given<Node>("allow_resize", nullptr),
        given<Node>("allow_resize", "true"),
        given<Node>("allow_resize", false, [](const Node &n) { EXPECT_FALSE(n.allowResize()); }),
        absent<Node>("allow_move"),
        given<Node>("allow_move", nullptr),
        given<Node>("allow_move", 1),
        given<Node>("allow_move", false, [](const Node &n) { EXPECT_FALSE(n.allowMove()); }),
        absent<Node>("clip_behavior", [](const Node &n) { EXPECT_EQ(n.clipBehavior(), ClipBehavior::None); }),
        given<Node>("clip_behavior", nullptr, [](const Node &n) { EXPECT_EQ(n.clipBehavior(), ClipBehavior::None); }),
        given<Node>("clip_behavior", "sideways", [](const Node &n) { EXPECT_EQ(n.clipBehavior(), ClipBehavior::None); }),
        given<Node>("clip_behavior", "hardEdge", [](const Node &n) { EXPECT_EQ(n.clipBehavior(), ClipBehavior::HardEdge); }),
        given<Node>("clip_behavior", 2),
        absent<Node>("offset"),
        given<Node>("offset", nullptr),
        given<Node>("offset", "0,0"),
        given<Node>("offset", Json::object(), [](const Node &n) { EXPECT_EQ(n.offset(), QPointF(0, 0)); }),
        failsNaming<Node>("offset", {{"x", 3}, {"y", 4.0}}, "x"),
        given<Node>("offset", {{"x", 3.5}, {"y", 4.0}}, [](const Node &n) { EXPECT_EQ(n.offset(), QPointF(3.5, 4)); }),
        absent<Node>("color", [](const Node &n) { EXPECT_EQ(n.color(), 0xFF000000u); }),
        given<Node>("color", nullptr, [](const Node &n) { EXPECT_EQ(n.color(), 0xFF000000u); }),
        given<Node>("color", "#FF0000FF"),
        given<Node>("color", 4278190335.0),
        given<Node>("color", 0x1FF0000FFLL, [](const Node &n) { EXPECT_EQ(n.color(), 0xFF0000FFu); }),
        absent<Node>("size"),
        given<Node>("size", nullptr),
        given<Node>("size", "40x20"),
        given<Node>("size", Json::object(), [](const Node &n) { EXPECT_EQ(n.size(), QSizeF(100, 100)); }),
        failsNaming<Node>("size", {{"width", 40}, {"height", 20.0}}, "width"),
        given<Node>("size", {{"width", 0.0}, {"height", 20.0}}),
        given<Node>("size", {{"width", 40.0}, {"height", -20.0}}),
        given<Node>("size", {{"height", 0.0}}),
        absent<Node>("quarter_turns", [](const Node &n) { EXPECT_EQ(n.quarterTurns(), std::nullopt); }),
        given<Node>("quarter_turns", nullptr, [](const Node &n) { EXPECT_EQ(n.quarterTurns(), std::nullopt); }),
        given<Node>("quarter_turns", 1.0),
        given<Node>("quarter_turns", 3, [](const Node &n) { EXPECT_EQ(n.quarterTurns(), 3); }),
        absent<Node>("lock", [](const Node &n) { EXPECT_FALSE(n.lock()); }),
        given<Node>("lock", nullptr, [](const Node &n) { EXPECT_FALSE(n.lock()); }),
        given<Node>("lock", 1),
        absent<Node>("angle", [](const Node &n) { EXPECT_EQ(n.angle(), 0.0); }),
        given<Node>("angle", nullptr, [](const Node &n) { EXPECT_EQ(n.angle(), 0.0); }),
        given<Node>("angle", 90),
        given<Node>("angle", "90.0"),
        given<Node>("angle", 90.0, [](const Node &n) { EXPECT_EQ(n.angle(), 90.0); }),
        absent<Node>("label", [](const Node &n) { EXPECT_EQ(n.label(), std::nullopt); }),
        given<Node>("label", nullptr, [](const Node &n) { EXPECT_EQ(n.label(), std::nullopt); }),
        given<Node>("label", 5),
        // Written by the engine, never read back by the editor.
        given<Node>("refkey", "r1", [](const Node &n) { EXPECT_EQ(n.refkey(), std::nullopt); }),
        given<Node>("value", Json{{"kept", true}}, [](const Node &n) { EXPECT_TRUE(n.value().is_null()); }),
    };
}
