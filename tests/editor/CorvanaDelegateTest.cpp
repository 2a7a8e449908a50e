// The editor's two host interfaces through the recording fake host: every operation recorded with
// its arguments in order, every answer as scripted (a value, nothing, at once or later), answers
// reaching only callers whose context still lives, and the records' defaults.
#include "FakeCorvanaHost.h"

#include "adapters/CvShapeAdapter.h"
#include "state/CorvanaController.h"
#include "views/nodes/CvImageNode.h"

#include "WhenAnswered.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

using namespace std::chrono_literals;

namespace {

// Holds what the host calls need as arguments. context plays two parts: the widget passed to the
// button operations, and the object whose life decides whether an answer is still delivered.
struct HostTestEnv
{
    CorvanaController controller{CorvanaSettings{.size = QSizeF(50, 30)}};
    QWidget context;
    CvShapeAdapter adapter{{}};
    std::shared_ptr<CvImageNode> image = std::make_shared<CvImageNode>(
        ImageNode::Options{.node = {.canvas = {.key = QStringLiteral("picture")}}});
    // The record of a call names a font by its id, so font-12 is what the expected rows below
    // carry.
    LabelTextFontListItemPtr font = std::make_shared<LabelTextFontListItem>(
        LvFontFamily::Fields{.fontFamily = QStringLiteral("Serif Sans"),
                             .downloadURL = QStringLiteral("https://fonts.test/serif.ttf")},
        QStringLiteral("font-12"), LabelTextFontListItem::Covers{});
    LabelMaterialGroup animals{.title = QStringLiteral("Animals")};

    // Calls are matched by which object was passed. The cast to QObject gives controller, widget
    // and image one pointer type inside the QVariant, so a record can be compared with an expected
    // argument.
    QVariant controllerObject() { return QVariant::fromValue(static_cast<QObject *>(&controller)); }
    QVariant contextObject() { return QVariant::fromValue(static_cast<QObject *>(&context)); }
};

WillNewNodeInfo pickedImage()
{
    return {.code = NodeCode::Image,
            .image = WillNewImage{.content = QStringLiteral("iVBORw0KGgo="),
                                  .source = QStringLiteral("/home/u/logo.png"),
                                  .size = QSizeF(45, 30)}};
}

TEST(CorvanaDelegateTest, FakeHostRecordsEveryOperationWithItsArgumentsInOrder)
{
    HostTestEnv env;
    FakeCorvanaHost host;
    // The calls go through the two interfaces and not the fake's own type, so they use the
    // signatures that the interfaces declare.
    CorvanaButtonDelegate &buttons = host;
    CorvanaNodeDelegate &nodes = host;
    const WillNewNodeInfo material{
        .code = NodeCode::Material,
        .material = WillNewMaterial{.group = env.animals,
                                    .groupIndex = 2,
                                    .child = {.source = QStringLiteral("https://icons.test/cat.svg")},
                                    .childIndex = 5}};

    struct Row
    {
        std::function<void()> call;
        HostCall recorded;
    };
    const QVariant controller = env.controllerObject();
    const QVariant context = env.contextObject();
    const QVariant picture = QVariant::fromValue(static_cast<QObject *>(env.image.get()));
    // Records hold plain values: kinds by their stored name, groups by title, the font by id,
    // objects as pointers. The progress callback of downloadFont leaves no trace in its record.
    // The flyout widget is deleted at once because the caller owns what that operation returns;
    // delete does nothing if it is null.
    const QList<Row> rows{
        {[&] { buttons.onPressedNewLabel(&env.context); }, {QStringLiteral("onPressedNewLabel"), {context}}},
        {[&] { buttons.onPressedOpenLabel(&env.context); }, {QStringLiteral("onPressedOpenLabel"), {context}}},
        {[&] { buttons.onPressedSave(&env.context); }, {QStringLiteral("onPressedSave"), {context}}},
        {[&] { buttons.onPressedSaveAsItem(5); }, {QStringLiteral("onPressedSaveAsItem"), {5}}},
        {[&] { buttons.onPressedPrint(&env.context); }, {QStringLiteral("onPressedPrint"), {context}}},
        {[&] { buttons.onPressedLabelSetting(&env.context, env.controller); },
         {QStringLiteral("onPressedLabelSetting"), {context, controller}}},
        {[&] { buttons.onPressedOptions(&env.context); }, {QStringLiteral("onPressedOptions"), {context}}},
        {[&] { buttons.onPressedExit(&env.context); }, {QStringLiteral("onPressedExit"), {context}}},
        {[&] { buttons.builderRecentlyOpened(); }, {QStringLiteral("builderRecentlyOpened")}},
        {[&] { buttons.onPressedRecentlyOpened(3); }, {QStringLiteral("onPressedRecentlyOpened"), {3}}},
        {[&] { buttons.builderHelpItems(); }, {QStringLiteral("builderHelpItems")}},
        {[&] { buttons.templateSettingsChange(env.controller); },
         {QStringLiteral("templateSettingsChange"), {controller}}},
        {[&] { buttons.onPressedChangeBackgroundImage(env.controller); },
         {QStringLiteral("onPressedChangeBackgroundImage"), {controller}}},
        {[&] { buttons.timeFormatNoneTip(); }, {QStringLiteral("timeFormatNoneTip")}},
        {[&] { buttons.builderFontGroupList(); }, {QStringLiteral("builderFontGroupList")}},
        {[&] { delete buttons.builderFontMenuFlyoutImage(env.controller, *env.font, true); },
         {QStringLiteral("builderFontMenuFlyoutImage"), {controller, QStringLiteral("font-12"), true}}},
        {[&] { buttons.downloadFont(env.font, [](const QVariant &, LabelDownLoadState) {}); },
         {QStringLiteral("downloadFont"), {QStringLiteral("font-12")}}},
        {[&] { buttons.returnBottomBarPrinterSelectedIndex(); },
         {QStringLiteral("returnBottomBarPrinterSelectedIndex")}},
        {[&] { buttons.onChangeBottomBarPrinterIndex(-1); }, {QStringLiteral("onChangeBottomBarPrinterIndex"), {-1}}},
        {[&] { buttons.rectangleSpecifications(); }, {QStringLiteral("rectangleSpecifications")}},
        {[&] { buttons.roundSpecifications(); }, {QStringLiteral("roundSpecifications")}},
        {[&] {
             // The first recorded word is the adapter's kind, the last text the kind and shape of
             // the new node. They are independent: the following row passes the same path adapter
             // with a material.
             nodes.builderCustomNode(env.adapter, env.controller, QPointF(12.5, 40),
                                     {.code = NodeCode::Path, .shapeType = LvShapeNodeType::Oval});
         },
         {QStringLiteral("builderCustomNode"),
          {QStringLiteral("path"), controller, QPointF(12.5, 40), QStringLiteral("path oval")}}},
        {[&] { nodes.builderCustomNode(env.adapter, env.controller, QPointF(), material); },
         {QStringLiteral("builderCustomNode"),
          {QStringLiteral("path"), controller, QPointF(),
           QStringLiteral("material Animals 5 https://icons.test/cat.svg")}}},
        {[&] { nodes.onPressedNewNodeBar(NodeCode::Qrcode, env.controller); },
         {QStringLiteral("onPressedNewNodeBar"), {QStringLiteral("qrcode"), controller}}},
        {[&] { nodes.builderMaterialGroup(env.controller); }, {QStringLiteral("builderMaterialGroup"), {controller}}},
        {[&] { nodes.builderSymbolGroup(env.controller); }, {QStringLiteral("builderSymbolGroup"), {controller}}},
        {[&] { nodes.builderMaterialChildren(env.controller, env.animals, 2); },
         {QStringLiteral("builderMaterialChildren"), {controller, QStringLiteral("Animals"), 2}}},
        {[&] { nodes.builderSymbolChildren(env.controller, env.animals, 0); },
         {QStringLiteral("builderSymbolChildren"), {controller, QStringLiteral("Animals"), 0}}},
        {[&] { nodes.imageCrop(env.controller, env.image); }, {QStringLiteral("imageCrop"), {controller, picture}}},
        {[&] { nodes.imageReplaceDataSource(env.controller, env.image); },
         {QStringLiteral("imageReplaceDataSource"), {controller, picture}}},
    };

    QList<HostCall> expected;
    for (const Row &row : rows) {
        row.call();
        expected.append(row.recorded);
    }
    // One comparison of the whole list after the loop also catches a call that records twice,
    // records nothing, or lands in another's place.
    EXPECT_EQ(host.calls(), expected);
}

// An answer rendered as text, so that rows of every answer type fit one table.
QString textOf(const QStringList &titles)
{
    // An empty list gives an empty string, which is still an answer; no answer is an empty
    // optional.
    return titles.join(QLatin1Char(','));
}
QString textOf(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
QString textOf(const std::optional<WillNewNodeInfo> &info)
{
    // The image source is added after a space when there is an image. A kind without one keeps the
    // trailing space, and an empty optional reads none, the text for a request the host leaves to
    // the editor.
    return info ? storedName(info->code) + QLatin1Char(' ') + (info->image ? info->image->source : QString())
                : QStringLiteral("none");
}
QString textOf(const QList<LabelMaterialGroup> &groups)
{
    QStringList titles;
    for (const LabelMaterialGroup &group : groups)
        titles << group.title;
    return textOf(titles);
}
QString textOf(const QList<LabelMaterialGroupChild> &children)
{
    QStringList sources;
    for (const LabelMaterialGroupChild &child : children)
        sources << child.source;
    return textOf(sources);
}
// Overloads of textOf have to stand above collect: its call to textOf depends on T, and names in
// this unnamed namespace are found only if they are declared before the template.
QString textOf(const LabelNodePtr &node)
{
    return node ? node->key() : QStringLiteral("none");
}

using Answer = std::optional<QString>;

// Collects the answer of `future` as text for as long as `context` lives.
template <class T>
void collect(QFuture<T> future, const QObject &context, Answer &answer)
{
    // A void future has no value to turn into text, so its arrival alone is noted as finished. The
    // branch must be chosen at compile time, because a const reference to void in the other one
    // would not compile.
    if constexpr (std::is_void_v<T>)
        whenAnswered(future, context, [&answer] { answer = QStringLiteral("finished"); });
    else
        whenAnswered(future, context, [&answer](const T &value) { answer = textOf(value); });
}

TEST(CorvanaDelegateTest, FakeHostAnswersAsScripted)
{
    // script prepares the host, ask makes the request and collects the answer. later says whether
    // the answer may come only after a delay. Rows with an empty script show what the fake answers
    // when nothing has been set.
    struct Row
    {
        const char *name;
        std::function<void(FakeCorvanaHost &, HostTestEnv &)> script;
        std::function<void(FakeCorvanaHost &, HostTestEnv &, Answer &)> ask;
        bool later;
        QString answer;
    };
    const QList<Row> rows{
        {"recent labels now",
         [](FakeCorvanaHost &host, HostTestEnv &) {
             host.answer(QStringLiteral("builderRecentlyOpened"), QStringList{QStringLiteral("Jars"), QStringLiteral("Tins")});
         },
         [](FakeCorvanaHost &host, HostTestEnv &env, Answer &answer) {
             collect(host.builderRecentlyOpened(), env.context, answer);
         },
         false, QStringLiteral("Jars,Tins")},
        {"recent labels later",
         [](FakeCorvanaHost &host, HostTestEnv &) {
             host.answer(QStringLiteral("builderRecentlyOpened"), QStringList{QStringLiteral("Jars")}, 20ms);
         },
         [](FakeCorvanaHost &host, HostTestEnv &env, Answer &answer) {
             collect(host.builderRecentlyOpened(), env.context, answer);
         },
         true, QStringLiteral("Jars")},
        {"no recent labels",
         [](FakeCorvanaHost &host, HostTestEnv &) { host.answerNothing(QStringLiteral("builderRecentlyOpened")); },
         [](FakeCorvanaHost &host, HostTestEnv &env, Answer &answer) {
             // Answering nothing gives an empty list for an operation that returns one. The
             // expected empty text comes from joining no titles.
             collect(host.builderRecentlyOpened(), env.context, answer);
         },
         false, QString()},
        {"background picked",
         [](FakeCorvanaHost &host, HostTestEnv &) {
             host.answer(QStringLiteral("onPressedChangeBackgroundImage"), true, 20ms);
         },
         [](FakeCorvanaHost &host, HostTestEnv &env, Answer &answer) {
             collect(host.onPressedChangeBackgroundImage(env.controller), env.context, answer);
         },
         true, QStringLiteral("true")},
        {"no background picked", [](FakeCorvanaHost &, HostTestEnv &) {},
         [](FakeCorvanaHost &host, HostTestEnv &env, Answer &answer) {
             // Unscripted, the operation still finishes, with false, so a caller waiting on it
             // isn't left hanging.
             collect(host.onPressedChangeBackgroundImage(env.controller), env.context, answer);
         },
         false, QStringLiteral("false")},
        {"label settings confirmed later",
         [](FakeCorvanaHost &host, HostTestEnv &) {
             host.answerNothing(QStringLiteral("onPressedLabelSetting"), 20ms);
         },
         [](FakeCorvanaHost &host, HostTestEnv &env, Answer &answer) {
             collect(host.onPressedLabelSetting(&env.context, env.controller), env.context, answer);
         },
         true, QStringLiteral("finished")},
        {"image request answered",
         [](FakeCorvanaHost &host, HostTestEnv &) {
             // Wrapped in optional because the operation may also answer with no value, as the row
             // after this one shows.
             host.answer(QStringLiteral("onPressedNewNodeBar"), std::optional<WillNewNodeInfo>(pickedImage()), 20ms);
         },
         [](FakeCorvanaHost &host, HostTestEnv &env, Answer &answer) {
             collect(host.onPressedNewNodeBar(NodeCode::Image, env.controller), env.context, answer);
         },
         true, QStringLiteral("image /home/u/logo.png")},
        {"creation request left to the editor",
         [](FakeCorvanaHost &host, HostTestEnv &) { host.answerNothing(QStringLiteral("onPressedNewNodeBar")); },
         [](FakeCorvanaHost &host, HostTestEnv &env, Answer &answer) {
             collect(host.onPressedNewNodeBar(NodeCode::Text, env.controller), env.context, answer);
         },
         false, QStringLiteral("none")},
        {"material groups later",
         [](FakeCorvanaHost &host, HostTestEnv &) {
             host.answer(QStringLiteral("builderMaterialGroup"),
                         QList<LabelMaterialGroup>{{.title = QStringLiteral("Animals")}, {.title = QStringLiteral("Food")}},
                         20ms);
         },
         [](FakeCorvanaHost &host, HostTestEnv &env, Answer &answer) {
             collect(host.builderMaterialGroup(env.controller), env.context, answer);
         },
         true, QStringLiteral("Animals,Food")},
        {"symbol cells",
         [](FakeCorvanaHost &host, HostTestEnv &) {
             host.answer(QStringLiteral("builderSymbolChildren"),
                         QList<LabelMaterialGroupChild>{{.source = QStringLiteral("https://icons.test/a.svg")},
                                                        {.source = QStringLiteral("https://icons.test/b.svg")}});
         },
         [](FakeCorvanaHost &host, HostTestEnv &env, Answer &answer) {
             collect(host.builderSymbolChildren(env.controller, env.animals, 1), env.context, answer);
         },
         false, QStringLiteral("https://icons.test/a.svg,https://icons.test/b.svg")},
        {"custom element from the host",
         [](FakeCorvanaHost &host, HostTestEnv &) {
             // The node is converted to LabelNodePtr, the type the operation answers with, instead
             // of being passed as a pointer to CvImageNode.
             host.answer(QStringLiteral("builderCustomNode"),
                         LabelNodePtr(std::make_shared<CvImageNode>(
                             ImageNode::Options{.node = {.canvas = {.key = QStringLiteral("custom")}}})),
                         20ms);
         },
         [](FakeCorvanaHost &host, HostTestEnv &env, Answer &answer) {
             collect(host.builderCustomNode(env.adapter, env.controller, QPointF(3, 3), pickedImage()), env.context,
                     answer);
         },
         true, QStringLiteral("custom")},
        {"no custom element unless the host builds one", [](FakeCorvanaHost &, HostTestEnv &) {},
         [](FakeCorvanaHost &host, HostTestEnv &env, Answer &answer) {
             collect(host.builderCustomNode(env.adapter, env.controller, QPointF(3, 3), pickedImage()), env.context,
                     answer);
         },
         false, QStringLiteral("none")},
        {"crop finished later",
         [](FakeCorvanaHost &host, HostTestEnv &) { host.answerNothing(QStringLiteral("imageCrop"), 20ms); },
         [](FakeCorvanaHost &host, HostTestEnv &env, Answer &answer) {
             collect(host.imageCrop(env.controller, env.image), env.context, answer);
         },
         true, QStringLiteral("finished")},
        {"replacement finished at once", [](FakeCorvanaHost &, HostTestEnv &) {},
         [](FakeCorvanaHost &host, HostTestEnv &env, Answer &answer) {
             collect(host.imageReplaceDataSource(env.controller, env.image), env.context, answer);
         },
         false, QStringLiteral("finished")},
    };

    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // New for each row, so neither a scripted answer nor a recorded call carries over.
        HostTestEnv env;
        FakeCorvanaHost host;
        row.script(host, env);
        Answer answer;
        row.ask(host, env, answer);
        // The event loop has not run since the request, so a delayed answer can't be here yet;
        // qWaitFor then runs it until the answer comes or its time is up.
        if (row.later) {
            EXPECT_EQ(answer, std::nullopt) << "answered before its delay";
            EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }));
        }
        // For a row that isn't later nothing has run the event loop, so the answer must have
        // arrived within the call. An unset optional differs from an empty string, so the row
        // expecting empty text fails too if no answer came.
        EXPECT_EQ(answer, row.answer);
    }
}

TEST(CorvanaDelegateTest, FakeHostAnswersItsImmediateOperationsAsScripted)
{
    HostTestEnv env;
    FakeCorvanaHost host;
    // Asked before any script, these show the defaults: no selected printer and empty lists.
    EXPECT_EQ(host.returnBottomBarPrinterSelectedIndex(), std::nullopt);
    EXPECT_TRUE(host.builderHelpItems().isEmpty());
    EXPECT_TRUE(host.rectangleSpecifications().isEmpty());

    const LabelTemplateShapeEntity spec{.width = 50, .height = 30, .id = QStringLiteral("s-50-30")};
    // The type is spelled out as the operation's own answer type; a bare 2 would be an int and not
    // an optional.
    host.answer(QStringLiteral("returnBottomBarPrinterSelectedIndex"), std::optional<int>(2));
    host.answer(QStringLiteral("builderHelpItems"), QStringList{QStringLiteral("Manual")});
    // Only the round sizes are scripted. The rectangle list, asked again below, must stay empty,
    // which shows that answers are kept per operation name.
    host.answer(QStringLiteral("roundSpecifications"), QList<LabelTemplateShapeEntity>{spec});
    host.answer(QStringLiteral("builderFontGroupList"),
                QList<LabelTextFontGroup>{{.locale = QStringLiteral("en_US"), .fonts = {env.font}}});
    // A function that makes a widget, not a finished widget: each call has to give its caller a
    // new one to own.
    host.answer(QStringLiteral("builderFontMenuFlyoutImage"),
                CorvanaViewBuilder([] { return new QLabel(QStringLiteral("Serif Sans")); }));

    EXPECT_EQ(host.returnBottomBarPrinterSelectedIndex(), 2);
    EXPECT_EQ(host.builderHelpItems(), QStringList{QStringLiteral("Manual")});
    EXPECT_EQ(host.roundSpecifications(), QList<LabelTemplateShapeEntity>{spec});
    EXPECT_TRUE(host.rectangleSpecifications().isEmpty());
    const QList<LabelTextFontGroup> groups = host.builderFontGroupList();
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups.front().fonts, QList<LabelTextFontListItemPtr>{env.font});
    // The caller owns the returned widget. It has no parent, as checked at the end, so nothing
    // else would delete it, and the unique pointer doesn't delete it twice.
    std::unique_ptr<QWidget> row(host.builderFontMenuFlyoutImage(env.controller, *env.font, false));
    const auto *label = qobject_cast<QLabel *>(row.get());
    // Catches both a null widget and one of another class, since qobject_cast gives null for
    // either.
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Serif Sans"));
    EXPECT_EQ(row->parent(), nullptr);
}

TEST(CorvanaDelegateTest, FakeHostReportsScriptedDownloadProgressBeforeFinishing)
{
    HostTestEnv env;
    FakeCorvanaHost host;
    QList<LabelDownLoadState> reported;
    // Collects the states in the order they come. Both downloads below share it, which is why the
    // list is cleared between them.
    const auto progress = [&reported](const QVariant &value, LabelDownLoadState state) {
        EXPECT_FALSE(value.isValid());
        reported.append(state);
    };

    host.answer(QStringLiteral("downloadFont"), QList{LabelDownLoadState::Start, LabelDownLoadState::Done}, 20ms);
    bool finished = false;
    whenAnswered(host.downloadFont(env.font, progress), env.context, [&] {
        // Checked inside the callback, so that it tells the order: by the time the future finishes
        // both states must have been reported.
        EXPECT_EQ(reported, (QList{LabelDownLoadState::Start, LabelDownLoadState::Done}));
        finished = true;
    });
    // Nothing may be reported within the call, because the scripted delay has not passed.
    EXPECT_TRUE(reported.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished; }));

    reported.clear();
    // Takes the place of the script set above: the download now finishes at once and reports no
    // state, not even Done.
    host.answerNothing(QStringLiteral("downloadFont"));
    EXPECT_TRUE(host.downloadFont(env.font, progress).isFinished());
    EXPECT_TRUE(reported.isEmpty());
}

// A panel that closed, or a host that dropped its work, gets no answer; an answer given already
// arrives within the call.
TEST(CorvanaDelegateTest, AnswersReachOnlyCallersWhoseContextLives)
{
    HostTestEnv env;
    auto host = std::make_unique<FakeCorvanaHost>();
    host->answer(QStringLiteral("builderRecentlyOpened"), QStringList{QStringLiteral("Jars")}, 20ms);

    auto closedPanel = std::make_unique<QObject>();
    bool closedPanelAnswered = false;
    // The future is kept so the test can see it finish even though nobody is left to receive the
    // answer.
    QFuture<QStringList> toClosed = host->builderRecentlyOpened();
    whenAnswered(toClosed, *closedPanel, [&](const QStringList &) { closedPanelAnswered = true; });
    // The panel goes before the 20 milliseconds are over, so the answer comes after its context
    // has died. The callback must not run then: in an editor it would touch a panel that no longer
    // exists.
    closedPanel.reset();
    bool openPanelAnswered = false;
    whenAnswered(host->builderRecentlyOpened(), env.context, [&](const QStringList &) { openPanelAnswered = true; });
    // Waits for both: the first future must be finished and a later request answered, or
    // closedPanelAnswered might be false only because it is too early.
    EXPECT_TRUE(QTest::qWaitFor([&] { return toClosed.isFinished() && openPanelAnswered; }));
    EXPECT_FALSE(closedPanelAnswered);

    bool droppedAnswered = false;
    QFuture<QStringList> dropped = host->builderRecentlyOpened();
    whenAnswered(dropped, env.context, [&](const QStringList &) { droppedAnswered = true; });
    // Destroying the host with the request pending cancels the future, which is how a caller
    // learns that no value will come. A cancelled future must not run the callback.
    host.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return dropped.isCanceled(); }));
    EXPECT_FALSE(droppedAnswered);

    bool readyAnswered = false;
    // Already finished when passed in, and no event loop runs before the check, so whenAnswered
    // has to call back before it returns.
    whenAnswered(QtFuture::makeReadyFuture(QStringList()), env.context,
                 [&](const QStringList &) { readyAnswered = true; });
    EXPECT_TRUE(readyAnswered);
}

TEST(CorvanaDelegateTest, RecordsDefaultToWhatTheHostLeavesOut)
{
    const LabelTemplateShapeEntity plain{.width = 40, .height = 30, .id = QStringLiteral("a")};
    EXPECT_EQ(plain.backgroundColor, 0xFFFFFFFFu);
    // A copy that differs in colour alone, to show that comparing two shapes takes the colour into
    // account.
    LabelTemplateShapeEntity grey = plain;
    grey.backgroundColor = 0xFFEEEEEE;
    EXPECT_NE(plain, grey);

    // The two defaults differ: a picked image is taken as binary content, a material cell as an
    // SVG from the network.
    EXPECT_EQ(WillNewImage{}.imageType, NodeImageType::Binary);
    EXPECT_EQ(LabelMaterialGroupChild{}.imageType, NodeImageType::NetworkSvg);
    const WillNewNodeInfo info{.code = NodeCode::Text};
    // The condition is false only if each of the three is unset, so a kind given alone says
    // nothing about material, image or shape.
    EXPECT_FALSE(info.material || info.image || info.shapeType);

    // A font entry is a font record the text styling takes as it is.
    const LabelTextFontListItem item(
        {.fontFamily = QStringLiteral("Serif Sans"), .downloadURL = QStringLiteral("https://fonts.test/serif.ttf")},
        QStringLiteral("font-12"), {.coverChosen = LvImage::create(QStringLiteral("https://covers.test/c.png"), std::nullopt,
                                                               std::nullopt, LvImageType::Network)});
    EXPECT_EQ(item.id(), QStringLiteral("font-12"));
    EXPECT_EQ(item.fontFamily(), QStringLiteral("Serif Sans"));
    EXPECT_EQ(item.downloadURL(), QStringLiteral("https://fonts.test/serif.ttf"));
    // Neither the id nor the covers are written: the JSON must equal that of a plain font record
    // with the same family and download address.
    EXPECT_EQ(item.toJson(), LvFontFamily({.fontFamily = QStringLiteral("Serif Sans"),
                                           .downloadURL = QStringLiteral("https://fonts.test/serif.ttf")})
                                 .toJson());
    EXPECT_NE(item.coverChosen(), nullptr);
    // A cover left out is null, so callers have to check before use.
    EXPECT_EQ(item.coverNormal(), nullptr);
}

} // namespace
