// The insert bar inside the editor view: its buttons arm a kind that the next press on the canvas
// creates; the shape button only opens its menu; the symbol and material pickers arm the chosen
// picture, and a dismissed picker leaves nothing armed.
#include "BarsViewFixture.h"
#include "FakeService.h"

#include "LabelCanvas.h"
#include "LabelLocalizationsDelegate.h"
#include "WaitFor.h"
#include "bars/NewNodeBar.h"
#include "components/LabelButton.h"
#include "components/ScrollTabBar.h"
#include "custom/CustomFlyoutTargetBuilder.h"
#include "fluent/FluentFlyoutListTitle.h"
#include "fluent/FlyoutLayer.h"
#include "fluent/FlyoutView.h"
#include "node/LvMaterialNode.h"
#include "node/ShapeNode.h"
#include "pickers/LabelMaterialDropdown.h"
#include "pickers/MaterialDropdownGroupGridView.h"
#include "utils/CvUtils.h"

#include <QAbstractButton>

#include <QFontMetrics>
#include <algorithm>

namespace {

// One flat colour fills the whole 20 by 20 picture, so a single pixel tells which picture was
// loaded.
QByteArray squareSvg(const char *colour)
{
    return QByteArrayLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20'><rect width='20' "
                             "height='20' fill='")
           + colour + QByteArrayLiteral("'/></svg>");
}

struct NewNodeBarTest : BarsViewFixture
{
    // Serves the symbols' pictures on the loopback, as the library's pictures come from the web.
    FakeService service;

    // The base fixture is set up first. If the service cannot listen, the fatal failure also keeps
    // the test body from running.
    void SetUp() override
    {
        BarsViewFixture::SetUp();
        ASSERT_TRUE(service.listen());
        service.serveFile(QStringLiteral("/apple.svg"), squareSvg("#ff0000"), "image/svg+xml");
        service.serveFile(QStringLiteral("/pear.svg"), squareSvg("#00ff00"), "image/svg+xml");
    }

    NewNodeBar *bar() const { return view->findChild<NewNodeBar *>(); }
    // Clicks the button's inner surface, the widget that takes the mouse. The assertion returns
    // from this helper only: a missing button is reported by name, and the calling test then
    // carries on.
    void press(const char *name)
    {
        LabelButton *button = bar()->button(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button->surface(), Qt::LeftButton);
    }
    // Reduces the pending creation to its kind, with nullopt when nothing is armed. Tests that
    // need the shape or the chosen picture read `willNewNodeInfo()` themselves.
    std::optional<NodeCode> armed() const
    {
        const std::optional<WillNewNodeInfo> &info = editor->willNewNodeInfo();
        return info ? std::optional(info->code) : std::nullopt;
    }
    // Presses the canvas at the label's centre and answers the node that press created.
    CanvasNodePtr pressCanvas()
    {
        InfiniteCanvas *canvas = view->labelCanvas()->canvas();
        const qsizetype before = editor->nodes().size();
        // Half the label's size is its centre in label coordinates, (60, 45) for a label of 120 by
        // 90, and the editor's transform turns that into the canvas position to click.
        const QPointF centre = editor->transform().map(
            QPointF(editor->labelSize().width() / 2, editor->labelSize().height() / 2));
        QTest::mouseClick(canvas, Qt::LeftButton, {}, centre.toPoint());
        // The node may appear only after the click has returned, so this waits for the count to
        // grow. On a timeout the result is null, which callers must check before using the node.
        if (!waitFor([&] { return editor->nodes().size() > before; }))
            return nullptr;
        // The newest node is taken from the end of the list, so this relies on a creation being
        // appended.
        return editor->nodes().last();
    }
    // The rows of the menu open at `anchor`, in order.
    static QList<FluentFlyoutListTitle *> menuRows(CustomFlyoutTargetBuilder *anchor)
    {
        // With no layer open the list is empty, so a caller's check on the number of rows fails
        // instead of a null pointer being followed.
        FlyoutLayer *layer = anchor->controller()->layer();
        return layer ? layer->root()->content()->findChildren<FluentFlyoutListTitle *>()
                     : QList<FluentFlyoutListTitle *>();
    }
    // Clicks the layer of the flyout open at `anchor` far from the flyout itself.
    static void clickOutside(CustomFlyoutTargetBuilder *anchor)
    {
        FlyoutLayer *layer = anchor->controller()->layer();
        ASSERT_NE(layer, nullptr);
        // The point lies 20 pixels in from the layer's bottom right corner, so a flyout reaching
        // that corner would receive the click itself.
        QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(layer->width() - 20, layer->height() - 20));
    }
    // Scripts the host's replies for the symbol picker, so call it before pressing the symbol
    // button. Two groups and two pictures let a test choose index 1 in both, which cannot be
    // mistaken for a default of 0.
    void scriptSymbols()
    {
        host.answer(QStringLiteral("builderSymbolGroup"),
                    QList<LabelMaterialGroup>{{.title = QStringLiteral("Arrows")}, {.title = QStringLiteral("Food")}});
        host.answer(QStringLiteral("builderSymbolChildren"),
                    QList<LabelMaterialGroupChild>{{.source = service.baseUrl() + QStringLiteral("/apple.svg")},
                                                   {.source = service.baseUrl() + QStringLiteral("/pear.svg")}});
    }
};

} // namespace

TEST_F(NewNodeBarTest, EachKindsButtonArmsItAndTheNextCanvasPressCreatesIt)
{
    struct Case
    {
        const char *button;
        NodeCode code;
    };
    // Only the kinds that a single press arms are listed. The image, shape, material and symbol
    // buttons need a further choice and have their own tests.
    for (const Case c : {Case{"ic_edit_tab_text", NodeCode::Text}, Case{"ic_edit_tab_bar", NodeCode::Barcode},
                         Case{"ic_edit_tab_qr", NodeCode::Qrcode}, Case{"ic_edit_tab_serial", NodeCode::SerialNumber},
                         Case{"ic_edit_tab_date", NodeCode::Datetime}}) {
        SCOPED_TRACE(c.button);
        press(c.button);
        EXPECT_EQ(armed(), c.code);
        // The rounds share one editor, so each must use up its arming before the next one starts.
        const CanvasNodePtr made = pressCanvas();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(std::dynamic_pointer_cast<LabelCanvasNode>(made)->code(), c.code);
        EXPECT_EQ(armed(), std::nullopt) << "a creation uses up its arming";
    }
}

TEST_F(NewNodeBarTest, AnImageIsArmedOnlyWithTheHostsPicture)
{
    // Text is armed first so that the empty result below proves the image button cleared
    // something.
    press("ic_edit_tab_text");
    press("ic_edit_tab_img");
    EXPECT_EQ(armed(), std::nullopt) << "the host picked nothing: the earlier arming is gone too";
    // An empty arming alone would not show that the press reached the host, so the recorded calls
    // are searched as well. `value(0)` gives an empty value when a call has no arguments, where
    // indexing would be out of range.
    EXPECT_TRUE(std::ranges::any_of(host.calls(), [](const HostCall &call) {
        return call.operation == u"onPressedNewNodeBar" && call.arguments.value(0) == QStringLiteral("image");
    })) << "the host was asked for a picture";
}

TEST_F(NewNodeBarTest, TheShapeButtonOpensItsMenuAndOnlyAnItemArms)
{
    press("ic_edit_tab_shape");
    CustomFlyoutTargetBuilder *anchor = bar()->shapeAnchor();
    // The menu need not be open when the click returns, so opening and closing are both waited for
    // throughout this test.
    ASSERT_TRUE(QTest::qWaitFor([anchor] { return anchor->isOpen(); }));
    EXPECT_EQ(armed(), std::nullopt) << "the shape button alone arms nothing";
    QList<FluentFlyoutListTitle *> rows = menuRows(anchor);
    // The rows are picked by index below: 0 is the line, 1 the rectangle and 2 the oval. A wrong
    // count has to stop the test before any of them is used.
    ASSERT_EQ(rows.size(), 4);
    // The menu hangs from the button's top-right corner, 10 pixels down.
    LabelButton *shape = bar()->button(QStringLiteral("ic_edit_tab_shape"));
    // Both positions must be in the view's coordinates to be compared, so the button's corner is
    // mapped into the view.
    const QPoint corner = shape->mapTo(view.get(), QPoint(shape->width(), NewNodeBar::shapeMenuDrop));
    const QRect menu = anchor->controller()->layer()->root()->box();
    // The Manhattan length adds the horizontal and vertical distances: being off by 12 and 8 gives
    // 20 and passes, 15 and 6 gives 21 and fails.
    EXPECT_LE((menu.topLeft() - corner).manhattanLength(), 20) << menu.x() << "," << menu.y();
    EXPECT_GE(menu.width(), NewNodeBar::shapeMenuMinWidth);

    QTest::mouseClick(rows[1], Qt::LeftButton);
    ASSERT_TRUE(editor->willNewNodeInfo());
    EXPECT_EQ(editor->willNewNodeInfo()->shapeType, LvShapeNodeType::Rectangle);
    ASSERT_TRUE(QTest::qWaitFor([anchor] { return !anchor->isOpen(); })) << "an item closes the menu";

    press("ic_edit_tab_shape");
    ASSERT_TRUE(QTest::qWaitFor([anchor] { return anchor->isOpen(); }));
    EXPECT_EQ(editor->willNewNodeInfo()->shapeType, LvShapeNodeType::Rectangle) << "opening keeps the arming";
    // The rows are looked up again because the reopened menu may have new widgets, and the earlier
    // pointers may no longer be valid.
    rows = menuRows(anchor);
    ASSERT_EQ(rows.size(), 4);
    QTest::mouseClick(rows[2], Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([anchor] { return !anchor->isOpen(); }));
    // The rectangle is still armed when the oval is chosen, so the type of the node created shows
    // that a later choice replaces the earlier one.
    const auto made = std::dynamic_pointer_cast<ShapeNode>(pressCanvas());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->code(), NodeCode::Path);
    EXPECT_EQ(made->type(), LvShapeNodeType::Oval) << "the later item wins";

    press("ic_edit_tab_shape");
    ASSERT_TRUE(QTest::qWaitFor([anchor] { return anchor->isOpen(); }));
    QTest::mouseClick(menuRows(anchor)[0], Qt::LeftButton);
    // The line has a kind of its own, whereas the oval above was created as a Path with a shape
    // type.
    EXPECT_EQ(armed(), NodeCode::Line);
}

TEST_F(NewNodeBarTest, ADismissedPickerArmsNothingAndClearsAnEarlierArming)
{
    host.answer(QStringLiteral("builderMaterialGroup"), QList<LabelMaterialGroup>{{.title = QStringLiteral("A")}});
    press("ic_edit_tab_text");
    // Without this the final wait for an empty arming could succeed although nothing had ever been
    // armed.
    ASSERT_EQ(armed(), NodeCode::Text);
    press("ic_edit_tab_material");
    CustomFlyoutTargetBuilder *anchor = bar()->materialAnchor();
    ASSERT_TRUE(QTest::qWaitFor([anchor] { return anchor->isOpen(); }));
    EXPECT_EQ(armed(), NodeCode::Text) << "the arming stays while the picker is open";
    clickOutside(anchor);
    // The arming is cleared some time after the dismissing click, so it is polled and not read
    // once.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !armed(); }));
    EXPECT_FALSE(anchor->isOpen());
    // The dismissing click must not also count as the canvas press that creates the armed text. No
    // node is created in this test, so the count stays at the ten the label starts with.
    EXPECT_EQ(editor->nodes().size(), 10);
}

TEST_F(NewNodeBarTest, TheChosenSymbolIsArmedAndThePickerOpensOnItsGroupNextTime)
{
    scriptSymbols();
    press("ic_edit_tab_symbol");
    CustomFlyoutTargetBuilder *anchor = bar()->symbolAnchor();
    ASSERT_TRUE(QTest::qWaitFor([anchor] { return anchor->isOpen(); }));
    auto *picker = anchor->controller()->layer()->findChild<LabelMaterialDropdown *>();
    ASSERT_NE(picker, nullptr);
    // The picker hangs from the button's right edge, 8 pixels below its top, moved up as far as
    // it must to stay inside the window.
    QWidget *trigger = anchor->trigger();
    const QPoint corner = trigger->mapTo(view.get(), QPoint(trigger->width(), NewNodeBar::pickerDrop));
    const QRect box = anchor->controller()->layer()->root()->box();
    EXPECT_EQ(box.left(), corner.x());
    EXPECT_LT(box.top(), corner.y()) << "the symbol button is low in the window";
    EXPECT_LE(box.bottom(), view->height());

    // The tabs come from the host's group answer and may arrive after the picker has opened, so
    // selecting a tab has to wait for both.
    ASSERT_TRUE(QTest::qWaitFor([picker] { return picker->tabCount() == 2; }));
    picker->setCurrentTab(1);
    // A cell stays null until its group's pictures are there. Cell 1 of group 1 is the pear.
    ASSERT_TRUE(QTest::qWaitFor([picker] { return picker->page(1)->cell(1) != nullptr; }));
    auto *cell = qobject_cast<LabelButton *>(picker->page(1)->cell(1));
    ASSERT_NE(cell, nullptr);
    QTest::mouseClick(cell->surface(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return armed().has_value(); }));
    EXPECT_EQ(armed(), NodeCode::Symbol);
    // Both indices travel with the arming, and each is 1, so neither can pass as an untouched
    // zero.
    EXPECT_EQ(editor->willNewNodeInfo()->material->groupIndex, 1);
    EXPECT_EQ(editor->willNewNodeInfo()->material->childIndex, 1);

    const auto made = std::dynamic_pointer_cast<LvMaterialNode>(pressCanvas());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->code(), NodeCode::Symbol);
    EXPECT_EQ(made->content(), service.baseUrl() + QStringLiteral("/pear.svg"));
    // Waiting for either outcome ends the wait early when loading fails, and the pixel check below
    // then reports it.
    ASSERT_TRUE(waitFor([made] { return made->loaded() || made->loadError(); }));
    // (10, 10) is the middle of the 20 by 20 square. The pear is pure green, and the apple would
    // give red here.
    EXPECT_EQ(made->decodedImage().pixelColor(10, 10), QColor(Qt::green)) << "the picture picked";

    ASSERT_TRUE(QTest::qWaitFor([anchor] { return !anchor->isOpen(); }));
    press("ic_edit_tab_symbol");
    ASSERT_TRUE(QTest::qWaitFor([anchor] { return anchor->isOpen(); }));
    // The picker is looked up again after reopening, since the earlier pointer may belong to a
    // picker that is gone.
    picker = anchor->controller()->layer()->findChild<LabelMaterialDropdown *>();
    ASSERT_TRUE(QTest::qWaitFor([picker] { return picker->tabCount() == 2; }));
    EXPECT_EQ(picker->currentTab(), 1) << "the symbol's group";
    // Closes the symbol picker before the material button is pressed.
    clickOutside(anchor);

    // Two material groups are needed for the last check: with only one, tab 0 would be the sole
    // choice and a group index shared between the pickers would go unnoticed.
    host.answer(QStringLiteral("builderMaterialGroup"),
                QList<LabelMaterialGroup>{{.title = QStringLiteral("A")}, {.title = QStringLiteral("B")}});
    press("ic_edit_tab_material");
    CustomFlyoutTargetBuilder *materials = bar()->materialAnchor();
    ASSERT_TRUE(QTest::qWaitFor([materials] { return materials->isOpen(); }));
    picker = materials->controller()->layer()->findChild<LabelMaterialDropdown *>();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([picker] { return picker->tabCount() == 2; }));
    EXPECT_EQ(picker->currentTab(), 0) << "the material picker keeps its own group";
}

TEST_F(NewNodeBarTest, ButtonsShowTheirPictureAboveTheWholeCaptionAndFitTheWindow)
{
    // The names must stand in the order the bar shows them, because the loop requires each button
    // to start below the end of the one before.
    const QStringList names = {QStringLiteral("ic_edit_tab_text"),     QStringLiteral("ic_edit_tab_bar"),
                               QStringLiteral("ic_edit_tab_qr"),       QStringLiteral("ic_edit_tab_serial"),
                               QStringLiteral("ic_edit_tab_img"),      QStringLiteral("ic_edit_tab_shape"),
                               QStringLiteral("ic_edit_tab_material"), QStringLiteral("ic_edit_tab_date"),
                               QStringLiteral("ic_edit_tab_symbol")};
    int lastBottom = 0;
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        LabelButton *button = bar()->button(name);
        ASSERT_NE(button, nullptr);
        QAbstractButton *surface = button->surface();
        EXPECT_EQ(surface->height(), NewNodeBar::buttonHeight);
        EXPECT_EQ(button->shownIcon(), CvUtils::imgPath(name));
        // The picture is loaded from its path and measured in its own pixels, twice the icon size
        // in each direction.
        EXPECT_EQ(QImage(button->shownIcon()).size(), QSize(2 * NewNodeBar::iconSize, 2 * NewNodeBar::iconSize))
            << "drawn at twice its size";
        const QFontMetrics metrics(button->shownTextStyle().font());
        // The caption is measured as one unwrapped line in the font actually shown, so a longer
        // translation or a larger font can break this.
        EXPECT_LE(metrics.horizontalAdvance(button->options().text), surface->width()) << "the caption fits";
        // The surface is mapped into the view so that buttons with different parents can be
        // compared on one vertical scale.
        const QRect place(surface->mapTo(view.get(), QPoint()), surface->size());
        EXPECT_GT(place.top(), lastBottom) << "below the one before";
        lastBottom = place.bottom();
    }
    // The end arrow would mean that the strip had to scroll.
    EXPECT_FALSE(bar()->strip()->endArrowShown()) << "at 700 pixels every button fits";
    EXPECT_EQ(bar()->button(QStringLiteral("ic_edit_tab_text"))->options().text, vlTr(QStringLiteral("new_text")));
}
