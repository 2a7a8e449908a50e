// The editor view offscreen: the fixed places of its bars, panels and canvas, the editor context
// found through the parents and republished on every controller change, the label's background
// (colour, fitted picture, corners that stay 10 screen pixels round), the locked badge, a double
// click on a text that starts its inline editing, the in-place field following its text through
// the text panel, undo and redo, typing still in the field taken back by the tool bar's Undo as a
// step of its own, and every text following the editor's language.
#include "EditorCanvasFixture.h"
#include "FakeCorvanaHost.h"
#include "ImageTestSupport.h"
#include "ShownTexts.h"

#include "WaitFor.h"
#include "components/LabelButton.h"
#include "config/CorvanaConfig.h"
#include "custom/CustomFlyoutTargetBuilder.h"
#include "design/dialog/BWOverlayService.h"
#include "image/LvImage.h"
#include "panels/EditPanelFrame.h"
#include "panels/EditTextFiled.h"
#include "panels/RightEditView.h"
#include "state/CorvanaController.h"
#include "utils/CvUtils.h"
#include "views/CorvanaInherited.h"
#include "views/CorvanaView.h"
#include "views/nodes/CvTextNode.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QImage>
#include <QTest>
#include <QTextEdit>

namespace {

struct CorvanaViewTest : ::testing::Test
{
    FakeCorvanaHost host;
    CorvanaConfig config{host, host};
    std::unique_ptr<CorvanaController> editor =
        std::make_unique<CorvanaController>(CorvanaSettings{.size = QSizeF(60, 40)});
    std::shared_ptr<CvTextNode> text = std::make_shared<CvTextNode>(
        LvTextNode::Options{.node = {.canvas = {.key = QStringLiteral("t"), .offset = QPointF(30, 30)}},
                            .text = QStringLiteral("Hello")});
    std::unique_ptr<CorvanaView> view;

    void SetUp() override
    {
        editor->addAll({text}, false);
        editor->initNodesStack();
        view = std::make_unique<CorvanaView>(*editor, config);
        view->resize(1200, 700);
        view->show();
        QApplication::setActiveWindow(view.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    }

    InfiniteCanvas *canvas() const { return view->labelCanvas()->canvas(); }
    QRect placeOf(const QString &name) const
    {
        const auto *widget = view->findChild<QWidget *>(name);
        if (!widget)
            return {};
        return QRect(widget->mapTo(view.get(), QPoint(0, 0)), widget->size());
    }
    // The label at `zoom`, its top-left corner at (40, 40) of the canvas.
    QImage renderAtZoom(double zoom)
    {
        editor->setTransform(QTransform(zoom, 0, 0, zoom, 40, 40));
        return canvas()->grab().toImage();
    }
};

// The view over the text "t", which undo and redo replace by a node of the same key: read anew.
struct InlineFieldInStepTest : CorvanaViewTest
{
    std::shared_ptr<CvTextNode> shown() const
    {
        return std::dynamic_pointer_cast<CvTextNode>(editor->getNode(QStringLiteral("t")));
    }
    QTextEdit *field() const { return qobject_cast<QTextEdit *>(canvas()->inPlaceEditor()); }
    QTextEdit *startEditing() const
    {
        startInlineEditing(canvas(), editor->transform().map(shown()->box().center()).toPoint());
        return field();
    }
    // "Hi" typed and kept as a step, then the field opened again and " there" typed at its end, not
    // yet a step; the open field, null when a field did not open.
    QTextEdit *typedOnAKeptStep() const
    {
        QTextEdit *inPlace = startEditing();
        if (inPlace == nullptr)
            return nullptr;
        QTest::keyClicks(inPlace, QStringLiteral("Hi"));
        clickOutside();
        EXPECT_TRUE(editor->canUndo()) << "the kept typing is a step";
        inPlace = startEditing();
        if (inPlace == nullptr)
            return nullptr;
        QTest::keyClick(inPlace, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(inPlace, QStringLiteral(" there"));
        return inPlace;
    }
    // Inside the label, away from the text: ends the editing with its step.
    void clickOutside() const
    {
        QTest::mouseClick(canvas(), Qt::LeftButton, {}, editor->transform().map(QPointF(5, 38)).toPoint());
        QCoreApplication::processEvents(); // the unforced step is recorded after the event
    }
    bool isDisabled(const char *name) const
    {
        const auto *button = view->findChild<LabelButton *>(QString::fromLatin1(name));
        return !button || button->options().disabled;
    }
    void press(const char *name) const
    {
        auto *button = view->findChild<LabelButton *>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button->surface(), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // The text now and each text the undo steps go back through, newest first; the history is left
    // at its start.
    QStringList undoneTexts() const
    {
        QStringList texts{shown()->text()};
        while (editor->undo())
            texts << shown()->text();
        return texts;
    }
};

} // namespace

TEST_F(CorvanaViewTest, At1200By700EveryPartLiesInItsFixedPlaceInStackingOrder)
{
    struct Place
    {
        const char *name;
        QRect rect;
    };
    const Place places[] = {
        {"TopTabsView", QRect(0, 0, 1200, 75)},
        {"EditToolBar", QRect(76, 75, 1124, 35)},
        {"BottomInfoBar", QRect(0, 664, 1200, 36)},
        {"NewNodeBar", QRect(0, 75, 76, 589)},
        {"RightEditView", QRect(910, 110, 290, 554)},
        {"CanvasFlyoutAnchor", QRect(76, 110, 834, 554)},
        {"CanvasZoomBar", QRect(1200 - 314 - 168, 700 - 60 - 36, 168, 36)},
    };
    const QWidget *body = editor->bodyContext();
    ASSERT_NE(body, nullptr);
    QStringList stacking;
    for (const QObject *child : body->children()) {
        if (child->isWidgetType())
            stacking << child->objectName();
    }
    QStringList expectedStacking;
    for (const Place &place : places) {
        const QString name = QString::fromLatin1(place.name);
        expectedStacking << name;
        EXPECT_EQ(placeOf(name), place.rect) << place.name;
        EXPECT_TRUE(view->findChild<QWidget *>(name)->isVisible()) << place.name;
    }
    EXPECT_EQ(stacking, expectedStacking) << "later parts lie on top";
    EXPECT_EQ(QRect(view->labelCanvas()->mapTo(view.get(), QPoint(0, 0)), view->labelCanvas()->size()),
              QRect(76, 110, 834, 554))
        << "the canvas fills the menu anchor";
    EXPECT_EQ(editor->config(), &config);
}

TEST_F(CorvanaViewTest, TheContextIsFoundThroughTheParentsAndRepublishedOnEveryControllerChange)
{
    auto *dependent = new QWidget(editor->bodyContext());
    auto *lookup = new QWidget(editor->bodyContext());
    int rebuilds = 0;
    CorvanaInherited *inherited = CorvanaInherited::maybeOf(dependent, [&rebuilds] { ++rebuilds; });
    ASSERT_NE(inherited, nullptr);
    EXPECT_EQ(&inherited->controller(), editor.get());
    EXPECT_EQ(&inherited->config(), &config);
    EXPECT_EQ(CorvanaInherited::maybeOf(lookup), inherited);
    EXPECT_EQ(CvUtils::controllerOf(lookup), editor.get());
    EXPECT_EQ(CvUtils::themeOf(lookup), &CorvanaTheme::constant());

    QWidget outside;
    EXPECT_EQ(CorvanaInherited::maybeOf(&outside), nullptr);
    EXPECT_EQ(CvUtils::controllerOf(&outside), nullptr);
    EXPECT_EQ(CvUtils::themeOf(&outside), nullptr);

    editor->select(QStringLiteral("t"));
    EXPECT_EQ(rebuilds, 1) << "a selection change rebuilds the dependent";
    editor->select(QStringLiteral("t"));
    editor->updateTemplate(false);
    EXPECT_EQ(rebuilds, 3) << "every notification republishes, changed or not";

    int lookedUpAgain = 0;
    CorvanaInherited::maybeOf(dependent, [&lookedUpAgain] { ++lookedUpAgain; });
    editor->updateTemplate(false);
    EXPECT_EQ(rebuilds, 3) << "a widget that looks the context up again keeps one subscription, its last";
    EXPECT_EQ(lookedUpAgain, 1);

    delete dependent;
    editor->updateTemplate(false);
    EXPECT_EQ(rebuilds, 3) << "a dependent that ended is not called";
    EXPECT_EQ(lookedUpAgain, 1);
}

TEST_F(CorvanaViewTest, TheBackgroundIsTheLabelColourWithItsPictureFittedAndCornersTenScreenPixelsRound)
{
    // A picture wider than the label (3:1 on a 3:2 label) is drawn whole across the label's width,
    // centred, leaving the label's colour above and below it.
    editor->clear();
    editor->updateTemplate(TemplateUpdate{
        .backgroundColor = 0xFFFF0000,
        .backgroundImage = LvImage::create(pngBytes(QSize(300, 100), Qt::green), QStringLiteral("bg.png"), std::nullopt,
                                           LvImageType::Bytes),
        .isReset = false});
    const QSizeF label = editor->labelSize();
    ASSERT_EQ(label, QSizeF(180, 120));
    ASSERT_TRUE(waitFor([this] { return renderAtZoom(1).pixelColor(40 + 90, 40 + 60) == QColor(Qt::green); }))
        << "the picture is drawn, centre " << renderAtZoom(1).pixelColor(40 + 90, 40 + 60).name().toStdString();

    struct Case
    {
        double zoom;
    };
    for (const Case &c : {Case{1}, Case{2}}) {
        const QImage shot = renderAtZoom(c.zoom);
        const auto at = [&](double x, double y) { return shot.pixelColor(qRound(40 + x * c.zoom), qRound(40 + y * c.zoom)); };
        SCOPED_TRACE(c.zoom);
        EXPECT_EQ(at(90, 60), QColor(Qt::green)) << "the picture's centre";
        EXPECT_EQ(at(1, 60), QColor(Qt::green)) << "the picture spans the label's width";
        EXPECT_EQ(at(90, 25), QColor(Qt::red)) << "above the fitted picture: the label's colour";
        EXPECT_EQ(at(90, 95), QColor(Qt::red)) << "below it";
        const QColor outside = shot.pixelColor(30, 30);
        // The corner's arc, 10 screen pixels round at every zoom: 2 pixels in on both axes lies
        // outside it; 10 pixels along the edge lies inside.
        EXPECT_EQ(shot.pixelColor(41, 41), outside) << "the rounded corner shows the canvas behind";
        EXPECT_EQ(shot.pixelColor(50, 41), QColor(Qt::red));
        EXPECT_EQ(shot.pixelColor(41, 50), QColor(Qt::red));
        const int right = qRound(40 + label.width() * c.zoom) - 2;
        const int bottom = qRound(40 + label.height() * c.zoom) - 2;
        EXPECT_EQ(shot.pixelColor(right, bottom), outside) << "the bottom-right corner is round too";
        EXPECT_EQ(shot.pixelColor(right - 9, bottom), QColor(Qt::red));
    }
}

TEST_F(CorvanaViewTest, ALockedNodeShowsTheLockedBadgeInTheAccentColour)
{
    text->update(InfiniteCanvasNode::Update{.lock = true});
    editor->select(QStringLiteral("t"));
    editor->setTransform(QTransform(2, 0, 0, 2, 40, 40));
    const QImage shot = canvas()->grab().toImage();
    const QRectF box = editor->transform().mapRect(text->box());
    // The badge's 20 pixels lie over the node's bottom-right corner; its picture is the accent blue.
    int accent = 0;
    for (int x = qFloor(box.right()) - 12; x <= qCeil(box.right()) + 12; ++x) {
        for (int y = qFloor(box.bottom()) - 12; y <= qCeil(box.bottom()) + 12; ++y) {
            if (shot.pixelColor(x, y) == QColor::fromRgba(0xFF3370FF))
                ++accent;
        }
    }
    EXPECT_GT(accent, 100) << "the padlock badge is drawn at the bottom right";
}

TEST_F(CorvanaViewTest, ADoubleClickOnATextStartsItsInlineEditing)
{
    QWidget *field = startInlineEditing(canvas(), editor->transform().map(text->box().center()).toPoint());
    EXPECT_TRUE(text->isEditing());
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->hasFocus()) << "the editor takes the focus";
    QTest::keyClicks(field, QStringLiteral("ab"));
    EXPECT_EQ(text->text(), QStringLiteral("ab"));
}

TEST(CorvanaConfigTest, AdaptersInSearchOrderAndTheDateAndTimeFormatsWithNoneFirst)
{
    FakeCorvanaHost host;
    const CorvanaConfig config(host, host);
    EXPECT_EQ(&config.nodeDelegate(), static_cast<CorvanaNodeDelegate *>(&host));
    EXPECT_EQ(&config.buttonDelegate(), static_cast<CorvanaButtonDelegate *>(&host));

    QList<NodeCode> codes;
    for (const auto &adapter : config.adapters())
        codes << adapter->code();
    EXPECT_EQ(codes, (QList<NodeCode>{NodeCode::Text, NodeCode::Barcode, NodeCode::Qrcode, NodeCode::SerialNumber,
                                      NodeCode::Image, NodeCode::Datetime, NodeCode::Line, NodeCode::Path,
                                      NodeCode::Material, NodeCode::Symbol}));

    // Every date pattern, and every time pattern, formats to a different text: none is a repeat.
    const QDateTime moment(QDate(2026, 3, 7), QTime(9, 5, 4));
    ASSERT_EQ(config.dateFormats().size(), 13);
    ASSERT_EQ(config.timeFormats().size(), 5);
    for (const QStringList &formats : {config.dateFormats(), config.timeFormats()}) {
        EXPECT_EQ(formats.first(), QStringLiteral("edit_none"));
        QStringList shown;
        for (const QString &pattern : formats.mid(1))
            shown << moment.toString(pattern);
        shown.removeDuplicates();
        EXPECT_EQ(shown.size(), formats.size() - 1);
    }
    EXPECT_EQ(moment.toString(config.dateFormats().at(1)), QStringLiteral("2026年03月07日"));
    EXPECT_EQ(moment.toString(config.timeFormats().at(1)), QStringLiteral("09:05:04"));

    const CorvanaTheme &theme = config.theme();
    EXPECT_EQ(theme.textStyle(theme.hintColor, 12).weight, 400);
    EXPECT_EQ(theme.textStyleBold().size, 15);
    EXPECT_EQ(theme.textStyleBold().weight, 800);
}

TEST_F(CorvanaViewTest, TheViewInstallsTheConfiguredAdaptersSoAClickCreatesTheArmedNode)
{
    EXPECT_EQ(editor->adapterOfCode(NodeCode::Text), config.adapters().front().get());

    // Armed through the insert bar's path; the fake host answers nothing, so the editor arms by
    // itself and, at the click, creates the node with its own adapter.
    QFuture<void> armed = editor->onNewNodeBar(NodeCode::SerialNumber);
    ASSERT_TRUE(waitFor([&armed] { return armed.isFinished(); }));
    const QPoint at = editor->transform().map(QPointF(120, 80)).toPoint();
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(waitFor([this] { return editor->nodes().size() == 2; }));
    EXPECT_EQ(std::dynamic_pointer_cast<LabelCanvasNode>(editor->nodes().back())->code(), NodeCode::SerialNumber);
}

TEST_F(CorvanaViewTest, ARightClickOnTheViewsCanvasOpensTheContextMenuAtItsAnchor)
{
    auto *anchor = view->findChild<CustomFlyoutTargetBuilder *>(QStringLiteral("CanvasFlyoutAnchor"));
    ASSERT_NE(anchor, nullptr);
    EXPECT_FALSE(anchor->isOpen());
    // The window's popup layer, as the application root installs it.
    BWOverlayService::install(view.get(), {});
    QTest::mouseClick(canvas(), Qt::RightButton, {}, QPoint(600, 500));
    EXPECT_TRUE(waitFor([anchor] { return anchor->isOpen(); }));
}

TEST_F(CorvanaViewTest, ANewLocaleShowsEveryCaptionTooltipAndPanelInItsLanguageShownOrNot)
{
    auto *column = view->findChild<RightEditView *>();
    ASSERT_NE(column, nullptr);
    const auto panelTitle = [column]() -> QString {
        const auto *frame = column->currentPanel() ? column->currentPanel()->findChild<EditPanelFrame *>() : nullptr;
        return frame && frame->titleLabel() ? frame->titleLabel()->text() : QStringLiteral("<no title>");
    };
    const auto selectText = [this](bool selected) {
        if (selected)
            editor->setSelection({text->key()});
        else
            editor->deselectAll();
        QCoreApplication::processEvents();
    };
    // The text's panel is made, then kept hidden behind the label settings.
    selectText(true);
    selectText(false);
    ASSERT_EQ(editor->locale().name(), QStringLiteral("en_US"));

    QString before = QStringLiteral("en_US");
    for (const QString &code : {QStringLiteral("zh_CN"), QStringLiteral("zh_TW"), QStringLiteral("en_US")}) {
        SCOPED_TRACE(code.toStdString());
        const StringTable table = editorTable(code);
        editor->setLocale(QLocale(code));
        QCoreApplication::processEvents();
        EXPECT_TRUE(noFaults(languageFaults(view.get(), before, code, {view->labelCanvas()})));
        EXPECT_EQ(panelTitle(), table.value(QStringLiteral("tbar_label_set")));

        selectText(true);
        EXPECT_EQ(panelTitle(), table.value(QStringLiteral("new_text"))) << "an element without a name";
        EXPECT_TRUE(noFaults(languageFaults(view.get(), before, code, {view->labelCanvas()})));
        selectText(false);
        before = code;
    }
}

// The in-place field of a text shows its element's text whatever changes it: the text panel's
// content box while the field is open, the tool bar's Undo and Redo. It takes the new text with
// the cursor kept where it can be, no edit from either place is lost, and each edit is one step.
TEST_F(InlineFieldInStepTest, TheFieldTakesWhatThePanelWritesAndAKeyInTheFieldEditsThatText)
{
    QTextEdit *inPlace = startEditing();
    ASSERT_NE(inPlace, nullptr);
    QTest::keyClicks(inPlace, QStringLiteral("Hi"));
    ASSERT_EQ(shown()->text(), QStringLiteral("Hi"));

    auto *content = view->findChild<EditTextFiled *>(QStringLiteral("textContent"));
    ASSERT_NE(content, nullptr) << "the text panel shows the edited text";
    ASSERT_TRUE(waitFor([&] { return content->text() == QStringLiteral("Hi"); }));
    QTest::mouseClick(content->editor(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return content->hasFieldFocus(); }));
    QCoreApplication::processEvents(); // the field's step is recorded after the press
    QTest::keyClick(content->editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(content->editor(), QStringLiteral("Panel text"));
    EXPECT_EQ(shown()->text(), QStringLiteral("Panel text"));
    EXPECT_EQ(inPlace->toPlainText(), QStringLiteral("Panel text")) << "the open field shows the element's text";
    EXPECT_TRUE(shown()->isEditing());

    // Back into the field: a click, the end of the text, one letter.
    QTest::mouseClick(inPlace->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_TRUE(waitFor([&] { return inPlace->hasFocus(); }));
    QTest::keyClick(inPlace, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(inPlace, QStringLiteral("!"));
    EXPECT_EQ(shown()->text(), QStringLiteral("Panel text!")) << "the field edits the text the element has";
    EXPECT_EQ(content->text(), QStringLiteral("Panel text!"));

    clickOutside();
    QStringList undone = undoneTexts();
    undone.removeDuplicates(); // the canvas's press and the field's focus loss may both record
    EXPECT_EQ(undone, (QStringList{QStringLiteral("Panel text!"), QStringLiteral("Panel text"), QStringLiteral("Hi"),
                                   QStringLiteral("Hello")}))
        << "each edit kept, in the field, the panel and the field again";
}

TEST_F(InlineFieldInStepTest, ToolBarUndoAndRedoWhileTheFieldIsOpenShowTheirTextInTheField)
{
    QTextEdit *inPlace = typedOnAKeptStep();
    ASSERT_NE(inPlace, nullptr);
    ASSERT_EQ(shown()->text(), QStringLiteral("Hi there"));
    clickOutside();
    inPlace = startEditing();
    ASSERT_NE(inPlace, nullptr);
    QTest::keyClick(inPlace, Qt::Key_End, Qt::ControlModifier);
    press("tbar_undo");
    EXPECT_EQ(shown()->text(), QStringLiteral("Hi"));
    ASSERT_NE(field(), nullptr) << "the text is still edited";
    EXPECT_EQ(field()->toPlainText(), QStringLiteral("Hi"));
    EXPECT_EQ(field()->textCursor().position(), 2) << "the cursor at the end stays at the end";
    EXPECT_TRUE(waitFor([&] { return field()->hasFocus(); })) << "the keys still go to the field";

    press("tbar_undo");
    EXPECT_EQ(field()->toPlainText(), QStringLiteral("Hello"));
    press("tbar_redo");
    press("tbar_redo");
    EXPECT_EQ(shown()->text(), QStringLiteral("Hi there"));
    ASSERT_NE(field(), nullptr);
    EXPECT_EQ(field()->toPlainText(), QStringLiteral("Hi there"));

    QTest::keyClick(field(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(field(), QStringLiteral("!"));
    EXPECT_EQ(shown()->text(), QStringLiteral("Hi there!"));
    clickOutside();
    EXPECT_EQ(field(), nullptr);
    QStringList undone = undoneTexts();
    undone.removeDuplicates(); // the canvas's press and the field's focus loss may both record
    EXPECT_EQ(undone, (QStringList{QStringLiteral("Hi there!"), QStringLiteral("Hi there"), QStringLiteral("Hi"),
                                   QStringLiteral("Hello")}));
}

// Typing still in the open field when the tool bar's Undo is pressed is one step, the one taken
// back, with the field left open on the text before it; a second Undo goes back one step further,
// and Redo brings the typing back. Typing that waits to be recorded leaves nothing to redo.
TEST_F(InlineFieldInStepTest, ToolBarUndoWhileTypingInTheFieldTakesBackTheTypingAsOneStep)
{
    QTextEdit *inPlace = startEditing();
    ASSERT_NE(inPlace, nullptr);
    QTest::keyClicks(inPlace, QStringLiteral("Hi"));
    ASSERT_EQ(shown()->text(), QStringLiteral("Hi"));
    ASSERT_FALSE(isDisabled("tbar_undo")) << "the first typing can be undone before it is recorded";
    press("tbar_undo");
    EXPECT_EQ(shown()->text(), QStringLiteral("Hello"));
    ASSERT_NE(field(), nullptr) << "the text is still edited";
    EXPECT_EQ(field()->toPlainText(), QStringLiteral("Hello"));
    EXPECT_TRUE(waitFor([&] { return field()->hasFocus(); })) << "the keys still go to the field";
    EXPECT_TRUE(isDisabled("tbar_undo"));
    ASSERT_FALSE(isDisabled("tbar_redo"));
    press("tbar_redo");
    ASSERT_NE(field(), nullptr);
    EXPECT_EQ(field()->toPlainText(), QStringLiteral("Hi"));

    QTest::keyClick(field(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(field(), QStringLiteral(" there"));
    ASSERT_EQ(shown()->text(), QStringLiteral("Hi there"));
    press("tbar_undo");
    EXPECT_EQ(shown()->text(), QStringLiteral("Hi")) << "the typing is the step taken back";
    press("tbar_undo");
    EXPECT_EQ(shown()->text(), QStringLiteral("Hello")) << "then the step before it";
    press("tbar_redo");
    press("tbar_redo");
    EXPECT_EQ(shown()->text(), QStringLiteral("Hi there"));
    ASSERT_NE(field(), nullptr);
    EXPECT_EQ(field()->toPlainText(), QStringLiteral("Hi there"));

    press("tbar_undo");
    ASSERT_NE(field(), nullptr);
    QTest::keyClick(field(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(field(), QStringLiteral("!"));
    ASSERT_EQ(shown()->text(), QStringLiteral("Hi!"));
    EXPECT_TRUE(isDisabled("tbar_redo")) << "the new typing replaces what was undone";
    press("tbar_undo");
    EXPECT_EQ(shown()->text(), QStringLiteral("Hi"));
    press("tbar_redo");
    EXPECT_EQ(shown()->text(), QStringLiteral("Hi!"));
    ASSERT_NE(field(), nullptr);
    EXPECT_EQ(field()->toPlainText(), QStringLiteral("Hi!"));

    clickOutside();
    EXPECT_EQ(undoneTexts(), (QStringList{QStringLiteral("Hi!"), QStringLiteral("Hi"), QStringLiteral("Hello")}))
        << "one step for each kept typing";
}

// Ctrl+Z in the field is the field's own: it takes back the typing there and records nothing, and
// the tool bar's Undo then goes on with the steps before it.
TEST_F(InlineFieldInStepTest, CtrlZInTheFieldTakesBackItsTypingAndTheToolBarUndoGoesOnFromThere)
{
    QTextEdit *inPlace = typedOnAKeptStep();
    ASSERT_NE(inPlace, nullptr);
    ASSERT_EQ(shown()->text(), QStringLiteral("Hi there"));

    QTest::keyClick(inPlace, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(inPlace->toPlainText(), QStringLiteral("Hi"));
    EXPECT_EQ(shown()->text(), QStringLiteral("Hi"));
    QTest::keyClick(inPlace, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(shown()->text(), QStringLiteral("Hi there")) << "the field's redo";
    QTest::keyClick(inPlace, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(shown()->text(), QStringLiteral("Hi"));

    press("tbar_undo");
    EXPECT_EQ(shown()->text(), QStringLiteral("Hello")) << "the step before the typing";
    press("tbar_redo");
    EXPECT_EQ(shown()->text(), QStringLiteral("Hi"));
    ASSERT_NE(field(), nullptr);
    EXPECT_EQ(field()->toPlainText(), QStringLiteral("Hi"));
    clickOutside();
    EXPECT_EQ(undoneTexts(), (QStringList{QStringLiteral("Hi"), QStringLiteral("Hello")}));
}
