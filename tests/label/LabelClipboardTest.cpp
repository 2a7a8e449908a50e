/*
 * Exercises copy, cut and paste on the label controller through a clipboard list that the test
 * creates and passes in, so that two controllers can share it. Each fixture test starts with nodes
 * a and b on a new label, fills the clipboard, pastes, and reads the result from the selection,
 * because a successful paste selects its copies. The controller's paste count drives the stepping:
 * it is 0 after a copy and -1 after a cut, and each successful paste raises it by one.
 */
#include "LabelTestSupport.h"
#include "node/UnknownNode.h"

#include <gtest/gtest.h>

namespace {

QList<QPointF> offsets(const QList<CanvasNodePtr> &nodes)
{
    QList<QPointF> result;
    for (const CanvasNodePtr &node : nodes)
        result.append(node->offset());
    return result;
}

struct ClipboardFixture : testing::Test
{
    // The members are initialised in this order, so the clipboard must stay above the controller
    // that receives it.
    NodeClipboard clipboard = std::make_shared<QList<CanvasNodePtr>>();
    std::unique_ptr<LabelCanvasController> controller = makeController(clipboard);
    CanvasNodePtr a = CopyableNode::at(QStringLiteral("a"), QRectF(0, 0, 20, 10));
    CanvasNodePtr b = CopyableNode::at(QStringLiteral("b"), QRectF(50, 0, 20, 10));

    void SetUp() override { controller->addAll({a, b}, false); }

    // The offsets of the nodes the last paste added (the selection).
    QList<QPointF> pasted() const { return offsets(controller->selection()); }
};

} // namespace

TEST_F(ClipboardFixture, CopyThenPasteThreeTimesStepsTenUnitsEachTime)
{
    controller->copy({a, b});
    EXPECT_TRUE(controller->hasCopy());
    controller->paste();
    EXPECT_EQ(pasted(), (QList<QPointF>{{10, 10}, {60, 10}}));
    controller->paste();
    EXPECT_EQ(pasted(), (QList<QPointF>{{20, 20}, {70, 20}}));
    controller->paste();
    // The step is measured from the copied nodes and not from the last copies: the third paste
    // puts a at 0 + 3 x 10 = 30. Two nodes and three pastes of two make the 8 below.
    EXPECT_EQ(pasted(), (QList<QPointF>{{30, 30}, {80, 30}}));
    EXPECT_EQ(controller->nodes().size(), 8);
}

TEST_F(ClipboardFixture, CutThenPasteTwiceLandsInPlaceThenTenUnitsOff)
{
    controller->setSelection(KeySet{QStringLiteral("a"), QStringLiteral("b")});
    controller->cut({a, b});
    EXPECT_TRUE(controller->nodes().isEmpty());
    EXPECT_FALSE(controller->hasSelection());
    // Starting at -1 makes the first paste count 0, which means no shift, so cut nodes return to
    // where they were. The second paste counts 1 and shifts by 10.
    EXPECT_EQ(controller->pasteCount(), -1);
    EXPECT_TRUE(controller->canUndo());

    controller->paste();
    EXPECT_EQ(pasted(), (QList<QPointF>{{0, 0}, {50, 0}}));
    controller->paste();
    EXPECT_EQ(pasted(), (QList<QPointF>{{10, 10}, {60, 10}}));
}

TEST_F(ClipboardFixture, CopiesOfOnePasteHaveConsecutiveKeysAndAreSelected)
{
    controller->copy({a, b});
    controller->paste();
    const QList<QString> keys = controller->selected().keys();
    ASSERT_EQ(keys.size(), 2);
    // Keys are compared as numbers. A key that is not numeric would convert to 0, and two of those
    // would fail this check.
    EXPECT_EQ(keys[1].toLongLong(), keys[0].toLongLong() + 1);
    EXPECT_EQ(controller->nodes().last()->key(), keys[1]);
}

TEST_F(ClipboardFixture, NodesCopiedInAClosedLabelPasteIntactInAnother)
{
    auto other = makeController(clipboard);
    auto styled = std::static_pointer_cast<CopyableNode>(CopyableNode::at(QStringLiteral("c"), QRectF(5, 6, 30, 15), 45));
    styled->setColor(0xFF3370FF);
    styled->setLabel(QStringLiteral("price"));
    controller->add(styled);
    controller->copy({styled, a});
    controller->paste();
    controller.reset(); // the first label is closed: its nodes are disposed and released

    ASSERT_EQ(clipboard->size(), 2);
    EXPECT_TRUE(other->hasCopy());
    // The other label's count goes from 0 to 1 here, just as on a first paste beside the
    // originals, yet the copy is not shifted because its place is free.
    other->paste();
    ASSERT_EQ(other->nodes().size(), 2);
    const auto *copy = dynamic_cast<CopyableNode *>(other->nodes().first().get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->offset(), QPointF(5, 6)); // nothing lies at (5, 6) in this label
    EXPECT_EQ(copy->realSize(), QSizeF(30, 15));
    EXPECT_EQ(copy->angle(), 45);
    EXPECT_EQ(copy->color(), 0xFF3370FFu);
    EXPECT_EQ(copy->label(), QStringLiteral("price"));
    EXPECT_EQ(other->pasteCount(), 1); // each label counts its own pastes
}

TEST_F(ClipboardFixture, NodesDeletedAfterTheCopyStillPaste)
{
    controller->copy({a});
    controller->setSelection(KeySet{QStringLiteral("a")});
    controller->deleteSelection();
    a.reset();
    controller->paste();
    ASSERT_EQ(controller->nodes().size(), 2);
    EXPECT_EQ(controller->nodes().last()->realSize(), QSizeF(20, 10));
}

TEST_F(ClipboardFixture, PastingANodeKindWithoutCopyPastesNothing)
{
    controller->copy({a, std::make_shared<UnknownNode>(LabelCanvasNode::Options{})});
    controller->setSelection(KeySet{QStringLiteral("b")});
    const std::optional<QString> error = controller->paste();
    // The paste is all or nothing: a could be copied and comes first in the list, but the second
    // node's failure keeps a out as well and leaves count and selection as they were.
    EXPECT_EQ(error, QStringLiteral("copy() 方法未重写实现"));
    EXPECT_EQ(controller->nodes().size(), 2);
    EXPECT_EQ(controller->pasteCount(), 0);
    EXPECT_EQ(controller->selected().keys(), QList<QString>{QStringLiteral("b")});
}

TEST_F(ClipboardFixture, PasteRecordsItsStepAtOnceSoAnUndoRightAfterTakesBackThePasteAlone)
{
    // Undo rebuilds the nodes from their records: their key and box are all these nodes have.
    controller->setNodeFactory([](const Json &record) -> CanvasNodePtr {
        const Json &at = record.at("offset");
        const Json &size = record.at("size");
        return CopyableNode::at(jsontext::toQString(record.at("id")),
                                QRectF(at.at("x").get<double>(), at.at("y").get<double>(),
                                       size.at("width").get<double>(), size.at("height").get<double>()));
    });
    controller->initNodesStack();
    a->update({.offset = QPointF(5, 0)});
    // The move becomes a step of its own, so that the undo below has something to keep: a must
    // stay at (5, 0) and not go back to (0, 0).
    controller->addChangeStack(true);
    controller->copy({a});
    controller->paste();
    ASSERT_EQ(controller->nodes().size(), 3);
    EXPECT_TRUE(controller->canUndo()) << "recorded with the paste";

    ASSERT_TRUE(controller->undo());
    EXPECT_EQ(offsets(controller->nodes()), (QList<QPointF>{{5, 0}, {50, 0}})) << "the move before it stays";
    ASSERT_TRUE(controller->redo());
    EXPECT_EQ(controller->nodes().size(), 3);
}

TEST_F(ClipboardFixture, AnEmptyClipboardPastesNothing)
{
    EXPECT_FALSE(controller->hasCopy());
    // No value means no error, so an empty clipboard is told apart from a failed copy, which
    // returns a message.
    EXPECT_EQ(controller->paste(), std::nullopt);
    EXPECT_EQ(controller->nodes().size(), 2);
    EXPECT_EQ(controller->pasteCount(), 0);
}
