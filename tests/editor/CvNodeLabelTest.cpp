// The label of a new or copied element: unique among the elements of its own kind only.
#include "LabelTestSupport.h"
#include "utils/CvNodeLabel.h"

#include <gtest/gtest.h>

namespace {

CanvasNodePtr labelled(const QString &label)
{
    auto node = CopyableNode::at(label, QRectF(0, 0, 10, 10));
    node->setLabel(label);
    return node;
}

} // namespace

TEST(CvNodeLabel, TakesTheFirstFreeNumberAmongItsKindOnly)
{
    const QList<CanvasNodePtr> nodes = {labelled(QStringLiteral("Text")), labelled(QStringLiteral("Text1")),
                                        labelled(QStringLiteral("Text3"))};
    EXPECT_EQ(CvNodeLabel::defNodeLabel(nodes, NodeCode::Text, QStringLiteral("Text")), QStringLiteral("Text2"));
    EXPECT_EQ(CvNodeLabel::defNodeLabel(nodes, NodeCode::Text, QStringLiteral("Price")), QStringLiteral("Price"));
    // The copyable fixture is a text element: a barcode of the same label is free.
    EXPECT_EQ(CvNodeLabel::defNodeLabel(nodes, NodeCode::Barcode, QStringLiteral("Text")), QStringLiteral("Text"));
}

TEST(CvNodeLabel, EveryNumberTakenGivesTheLastOne)
{
    QList<CanvasNodePtr> nodes = {labelled(QStringLiteral("A"))};
    for (int number = 1; number <= 9999; ++number)
        nodes << labelled(QStringLiteral("A") + QString::number(number));
    EXPECT_EQ(CvNodeLabel::defNodeLabel(nodes, NodeCode::Text, QStringLiteral("A")), QStringLiteral("A9999"));
}
