// The editor's commands: arming a creation asks the host first and builds the request itself when
// the host has none; the file commands reach the host; the label turns between no and one quarter
// turn.
#include "state/CorvanaAction.h"
#include "FakeCorvanaHost.h"
#include "WaitFor.h"
#include "state/CorvanaController.h"
#include "state/LabelCanvasMousRightItems.h"

#include <gtest/gtest.h>

namespace {

struct CorvanaActionTest : ::testing::Test
{
    CorvanaController editor{CorvanaSettings{.size = QSizeF(60, 40)}};
    FakeCorvanaHost host;
    QWidget body;

    void SetUp() override
    {
        // One fake host fills both delegate roles, so its answers and its record of calls cover
        // both.
        editor.setDelegates(&host, &host);
        editor.setBodyContext(&body);
    }

    // Copies out just the code, so a whole armed request can be compared with one value; empty
    // when nothing is armed.
    std::optional<NodeCode> armed() const
    {
        const std::optional<WillNewNodeInfo> &info = editor.willNewNodeInfo();
        return info ? std::optional(info->code) : std::nullopt;
    }
};

} // namespace

TEST_F(CorvanaActionTest, WithoutAHostAnswerTheEditorBuildsTheRequestItself)
{
    struct Case
    {
        const char *name;
        NodeCode code;
        std::optional<LvShapeNodeType> shapeType;
        std::optional<NodeCode> armed;
    };
    // No answer is set on the host, so these outcomes are the editor's own. A shape needs its
    // type, and a material or an image needs a picture; lacking that, nothing is armed. Text and
    // barcode need nothing more.
    const Case cases[] = {
        {"text", NodeCode::Text, {}, NodeCode::Text},
        {"shape without a type", NodeCode::Path, {}, std::nullopt},
        {"shape with a type", NodeCode::Path, LvShapeNodeType::Oval, NodeCode::Path},
        {"material without a picture", NodeCode::Material, {}, std::nullopt},
        {"image", NodeCode::Image, {}, std::nullopt},
        {"barcode", NodeCode::Barcode, {}, NodeCode::Barcode},
    };
    for (const Case &c : cases) {
        // A line is armed before every case and no case expects one. An empty result therefore
        // shows that the earlier request was cleared, and a matching code can't be left over.
        editor.setWillNewNodeInfo(WillNewNodeInfo{.code = NodeCode::Line}); // armed before
        CorvanaAction::onNewNodeBar(editor, c.code, std::nullopt, c.shapeType);
        EXPECT_EQ(armed(), c.armed) << c.name;
    }
    // The loop compares codes only, so the shape's type is checked here on its own.
    CorvanaAction::onNewNodeBar(editor, NodeCode::Path, std::nullopt, LvShapeNodeType::Oval);
    EXPECT_EQ(editor.willNewNodeInfo()->shapeType, LvShapeNodeType::Oval);
}

TEST_F(CorvanaActionTest, TheHostsAnswerWinsAndArrivesWhenTheHostAnswers)
{
    // The host answers with another kind than the one asked for and 20 ms late, which separates
    // its answer from a barcode request built by the editor.
    host.answer(QStringLiteral("onPressedNewNodeBar"), std::optional(WillNewNodeInfo{.code = NodeCode::Qrcode}),
                std::chrono::milliseconds(20));
    CorvanaAction::onNewNodeBar(editor, NodeCode::Barcode);
    // Read before any event has run. The editor must not arm the barcode in the meantime, or a
    // quick click could create the wrong node.
    EXPECT_EQ(armed(), std::nullopt) << "nothing is armed before the host answers";
    EXPECT_TRUE(waitFor([this] { return armed() == NodeCode::Qrcode; })) << "the host's QR code is armed";
}

TEST_F(CorvanaActionTest, FileCommandsGoToTheHost)
{
    CorvanaAction::onFileSaveAs(editor, 3);
    CorvanaAction::onFileOptions(editor, &body);
    CorvanaAction::onFileExit(editor, &body);
    CorvanaAction::onFileRecentlyOpened(editor, 1);
    // The context menu's label settings row hands the host the body context and the controller.
    LabelCanvasMousRightItems::generalMenuItems(editor).last().action();
    // Cast to QObject * before wrapping, so the type inside the variant is the same as in the
    // recorded call; a variant holding a QWidget * would not compare equal.
    const QVariant context = QVariant::fromValue(static_cast<QObject *>(&body));
    // The whole record is compared, so the order, the arguments and the absence of further calls
    // are checked as well. The indexes 3 and 1 have to arrive unchanged.
    const QList<HostCall> expected = {
        {QStringLiteral("onPressedSaveAsItem"), {3}},
        {QStringLiteral("onPressedOptions"), {context}},
        {QStringLiteral("onPressedExit"), {context}},
        {QStringLiteral("onPressedRecentlyOpened"), {1}},
        {QStringLiteral("onPressedLabelSetting"), {context, QVariant::fromValue(static_cast<QObject *>(&editor))}},
    };
    EXPECT_EQ(host.calls(), expected);
}

TEST_F(CorvanaActionTest, RotateTurnsBetweenNoAndOneQuarterTurn)
{
    // A label of 60 by 40 measures 180 by 120 in the editor's units, and the quarter turn swaps
    // the sides to 120 by 180.
    CorvanaAction::onTBarLabelRotate(editor);
    EXPECT_EQ(editor.quarterTurns(), 1);
    EXPECT_EQ(editor.labelSize(), QSizeF(120, 180));
    CorvanaAction::onTBarLabelRotate(editor);
    EXPECT_EQ(editor.quarterTurns(), 0);
    EXPECT_EQ(editor.labelSize(), QSizeF(180, 120));
    // Three quarter turns can be set directly but not reached with the command. From there it goes
    // to 1, not to 0: only a label at exactly one turn goes back to none, so testing for any turn
    // at all would be wrong.
    editor.updateTemplate(TemplateUpdate{.quarterTurns = 3});
    CorvanaAction::onTBarLabelRotate(editor);
    EXPECT_EQ(editor.quarterTurns(), 1);
}
