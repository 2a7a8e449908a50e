// Pasted copies of the editor's text, serial-number and date-time nodes: the same kind and settings,
// a new key, no reference key, the paste position, and a label unique among the nodes of the kind.
#include "EditorLabelFixture.h"
#include "NodeReadTable.h"
#include "views/nodes/CvDateTimeNode.h"
#include "utils/CvNodeLabel.h"
#include "views/nodes/CvSerialNode.h"
#include "views/nodes/CvTextNode.h"

namespace {

using TextKindCopyTest = EditorLabelFixture;

// Picks the reader by the record's code. Any code other than "text" and "serialNumber" goes to the
// date-time reader, so a further kind needs a branch of its own here.
LabelNodePtr readNode(const Json &record)
{
    // The record is const, so operator[] cannot insert a key: "code" has to be there already.
    const std::string code = record["code"];
    if (code == "text") {
        Json text = record;
        // The text reader refuses a record without a string under "text", so one is set here, on a
        // local copy that leaves the caller's record unchanged.
        text["text"] = "Stored text";
        return CvTextNode::formJson(text);
    }
    if (code == "serialNumber")
        return CvSerialNode::fromJson(record);
    return CvDateTimeNode::fromJson(record);
}

// The stored form without what a copy changes.
Json settings(const CanvasNodePtr &node)
{
    Json json = node->toJson();
    // A paste changes these on purpose: "Stored" becomes "Stored-Copy", the offset moves by (10,
    // 10), and the value set on the source is dropped. Whatever remains must match exactly, so a
    // setting that copying forgets shows up as a difference.
    for (const char *key : {"id", "label", "offset", "refkey", "value"})
        json.erase(key);
    return json;
}

// Reads a node of the given class from its complete record with the label taken out, so a test can
// set one or leave it unset. A class other than the three handled would get the text record, and
// the cast would then return null.
template <typename Node>
std::shared_ptr<Node> unlabelled()
{
    Json record = completeTextRecord("text");
    if constexpr (std::is_same_v<Node, CvSerialNode>)
        record = completeSerialRecord();
    if constexpr (std::is_same_v<Node, CvDateTimeNode>)
        record = completeDateRecord();
    record.erase("label");
    return std::dynamic_pointer_cast<Node>(readNode(record));
}

} // namespace

TEST_F(TextKindCopyTest, CopyKeepsKindAndSettingsWithANewKeyAndNoReferenceKey)
{
    for (const Json &record : {completeTextRecord("text"), completeSerialRecord(), completeDateRecord()}) {
        SCOPED_TRACE(record["code"].dump());
        const LabelNodePtr source = readNode(record);
        // A freshly read node has a null value, so the source needs one of its own before a null
        // value in the copy proves anything.
        source->setValue(Json{{"mark", 1}});
        controller->add(source);
        const CanvasNodePtr copy = pasteCopyOf(source);
        ASSERT_TRUE(copy);
        // typeid of the dereferenced pointers compares the dynamic classes, so a copy made as a
        // base class fails here.
        EXPECT_EQ(typeid(*copy), typeid(*source));
        EXPECT_NE(copy->key(), source->key());
        EXPECT_EQ(copy->offset(), source->offset() + QPointF(10, 10));
        EXPECT_EQ(copy->label(), QStringLiteral("Stored-Copy"));
        const auto *labelCopy = dynamic_cast<const TextNode *>(copy.get());
        ASSERT_TRUE(labelCopy);
        EXPECT_EQ(labelCopy->refkey(), std::nullopt);
        EXPECT_TRUE(labelCopy->value().is_null());
        // The font record is shared, not copied: it stays loaded for both.
        EXPECT_EQ(labelCopy->lvFontFamily(), dynamic_cast<const TextNode &>(*source).lvFontFamily());
        EXPECT_EQ(settings(copy), settings(source));
        // The three records share the key "stored-key" and the label "Stored", so the controller
        // is emptied before the next kind is added.
        controller->clear();
    }
}

TEST_F(TextKindCopyTest, DateCopyIsTheSameLiveClock)
{
    const auto source = std::dynamic_pointer_cast<CvDateTimeNode>(readNode(completeDateRecord()));
    // Calls copy() directly with a chosen key; the source is not in the controller, which this
    // path does not need.
    const auto copy = std::dynamic_pointer_cast<CvDateTimeNode>(source->copy(*controller, QStringLiteral("new-key")));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->key(), QStringLiteral("new-key"));
    EXPECT_EQ(copy->dateType(), DateType::Changes);
    EXPECT_EQ(copy->offsetTime(), source->offsetTime());
    EXPECT_EQ(copy->getDateTime(), source->getDateTime());
    EXPECT_EQ(copy->timeText(), source->timeText());
}

TEST_F(TextKindCopyTest, RepeatedPastesOfAnUnmovedSourceStepTenUnits)
{
    const LabelNodePtr source = readNode(completeTextRecord("text"));
    controller->add(source);
    controller->copy({source});
    controller->paste();
    // The record stores the offset (5, 6). The first paste adds (10, 10) and the second adds it
    // again, giving (25, 26), although the source itself has not moved. The selection is read
    // because a paste leaves the new copy selected.
    EXPECT_EQ(controller->selection().first()->offset(), QPointF(15, 16));
    controller->paste();
    EXPECT_EQ(controller->selection().first()->offset(), QPointF(25, 26));
}

TEST_F(TextKindCopyTest, CopyLabelIsUniqueAmongTheNodesOfItsKind)
{
    const auto text = unlabelled<CvTextNode>();
    text->setLabel(QStringLiteral("Text"));
    controller->add(text);
    EXPECT_EQ(text->copy(*controller, QStringLiteral("a"))->label(), QStringLiteral("Text-Copy"));

    const auto taken = unlabelled<CvTextNode>();
    taken->setLabel(QStringLiteral("Text-Copy"));
    // A serial number holding "Text-Copy1" must not push the text's copy on to "Text-Copy2":
    // labels are compared within one kind.
    const auto otherKind = unlabelled<CvSerialNode>();
    otherKind->setLabel(QStringLiteral("Text-Copy1"));
    controller->addAll({taken, otherKind}, false);
    // "Text-Copy" is now taken by a text, so the number 1 is added. The returned copy does not
    // join the controller's nodes, which is why the next copy below can get "Text-Copy1" again.
    EXPECT_EQ(text->copy(*controller, QStringLiteral("b"))->label(), QStringLiteral("Text-Copy1"));

    // Without a label of its own a copy is named after its kind.
    EXPECT_EQ(unlabelled<CvTextNode>()->copy(*controller, QStringLiteral("c"))->label(), QStringLiteral("Text-Copy1"));
    EXPECT_EQ(unlabelled<CvSerialNode>()->copy(*controller, QStringLiteral("d"))->label(), QStringLiteral("Sequence-Copy"));
    EXPECT_EQ(unlabelled<CvDateTimeNode>()->copy(*controller, QStringLiteral("e"))->label(), QStringLiteral("Time-Copy"));
}

TEST_F(TextKindCopyTest, DefaultLabelTakesTheSmallestFreeNumberUpTo9999)
{
    QList<CanvasNodePtr> nodes;
    // Among the texts, "Text", "Text1" and "Text3" are taken, so the gap at 2 is the smallest free
    // number.
    for (const QString &label : {QStringLiteral("Text"), QStringLiteral("Text1"), QStringLiteral("Text3")}) {
        const auto node = unlabelled<CvTextNode>();
        node->setLabel(label);
        nodes.append(node);
    }
    const auto serial = unlabelled<CvSerialNode>();
    // Holds the expected answer under another kind; if kinds were mixed, the result would be
    // "Text4".
    serial->setLabel(QStringLiteral("Text2"));
    nodes.append(serial);
    controller->addAll(nodes, false);
    EXPECT_EQ(CvNodeLabel::defNodeLabel(controller->nodes(), NodeCode::Text, QStringLiteral("Text")), QStringLiteral("Text2"));
    // A name that no text holds is returned as it is, without a number.
    EXPECT_EQ(CvNodeLabel::defNodeLabel(controller->nodes(), NodeCode::Text, QStringLiteral("Other")), QStringLiteral("Other"));

    nodes.clear();
    // Makes 10,000 serial numbers labelled "N", "N1" and so on to "N9999", so no candidate up to
    // the limit is free.
    for (int i = 0; i <= 9999; ++i) {
        const QString label = QStringLiteral("N") + (i == 0 ? QString() : QString::number(i));
        nodes.append(std::make_shared<CvSerialNode>(
            LvSerialNode::Options{.text = {.node = {.canvas = {.size = QSizeF(10, 10), .label = label}}}, .serial = QStringLiteral("1")}));
    }
    controller->addAll(nodes, false);
    // The numbering ends at 9999: with that name taken as well, "N9999" is still the result, so at
    // the limit the label is not unique.
    EXPECT_EQ(CvNodeLabel::defNodeLabel(controller->nodes(), NodeCode::SerialNumber, QStringLiteral("N")), QStringLiteral("N9999"));
}
