// The zoom bar and the status bar in a real editor view: the zoom percentage and its limits, zooming
// about the label's centre, fit, and no bar or panel built again for a zoom; the label's size and
// columns, the printer drop-down over the printer list, and the pointer's position.
#include "EveryKindDocument.h"
#include "FakeCorvanaHost.h"
#include "ListedPrinters.h"

#include "PrinterUtil.h"
#include "WaitFor.h"
#include "bars/BottomInfoBar.h"
#include "bars/CanvasZoomBar.h"
#include "components/LabelButton.h"
#include "config/CorvanaConfig.h"
#include "design/dialog/BWOverlayService.h"
#include "fluent/FluentMenuFlyout.h"
#include "fluent/FluentMenuFlyoutItem.h"
#include "fluent/FlyoutController.h"
#include "fluent/FlyoutLayer.h"
#include "fluent/FlyoutView.h"
#include "label/LabelDropdownButton.h"
#include "localizations/EditorStrings.h"
#include "state/CorvanaController.h"
#include "views/CorvanaView.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace {

// Answers as the application does: the current printer's place in the printer list, and a choice
// makes that printer current.
class PrinterHost : public FakeCorvanaHost
{
public:
    // The current printer's place comes from a search by name. When the list no longer holds it,
    // indexOf() gives -1 and the answer becomes std::nullopt, which the drop-down shows as an
    // empty title with no row marked.
    std::optional<int> returnBottomBarPrinterSelectedIndex() override
    {
        FakeCorvanaHost::returnBottomBarPrinterSelectedIndex();
        const qsizetype index = PrinterUtil::printers().indexOf(PrinterUtil::currentPrinter());
        return index < 0 ? std::nullopt : std::optional<int>(int(index));
    }
    void onChangeBottomBarPrinterIndex(int index) override
    {
        // The base class goes first so that the call is recorded; the drop-down test looks for it
        // in host.calls().
        FakeCorvanaHost::onChangeBottomBarPrinterIndex(index);
        // at() must not be called with an index outside the list, so such a choice leaves the
        // current printer as it was.
        if (index >= 0 && index < PrinterUtil::printers().size())
            PrinterUtil::setCurrentPrinter(PrinterUtil::printers().at(index));
    }
};

// Members are built in the order they stand: the config takes the host, and the view takes the
// controller and the config. The view stands last so that it is destroyed before what it was built
// on.
struct ZoomAndStatusBarTest : ::testing::Test
{
    PrinterHost host;
    CorvanaConfig config{host, host};
    std::unique_ptr<CorvanaController> editor = std::make_unique<CorvanaController>(
        CorvanaSettings{.size = QSizeF(50, 30)});
    std::unique_ptr<CorvanaView> view;

    // The language and the printers are set before the view is built, since its texts and the
    // drop-down's title come from them. The fixed window size matters to
    // BothBarsStandInTheirPlaces, which compares pixels. A window that does not become active is a
    // fatal failure, and the test's body is then not run.
    void SetUp() override
    {
        registerEditorLanguages(QLocale(QLocale::English, QLocale::UnitedStates));
        usePrinters({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")});
        editor->initNodesStack();
        view = std::make_unique<CorvanaView>(*editor, config);
        view->resize(1200, 700);
        view->show();
        BWOverlayService::install(view.get(), {});
        QApplication::setActiveWindow(view.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    }
    void TearDown() override
    {
        // The view goes first, while the controller and the printer list still stand. The list is
        // static and would otherwise pass from one test to the next.
        view.reset();
        PrinterUtil::clear();
    }

    static void usePrinters(const QStringList &names)
    {
        // Clearing first drops the earlier list and current printer, so the load starts from
        // nothing. loadFrom() alone keeps them, which the case of the print system not answering
        // depends on.
        PrinterUtil::clear();
        loadFrom(names);
    }
    // A load of the list from a print system that lists `names`, or, without them, does not answer.
    // Waits until the answer is taken: the print system is asked in a worker.
    static void loadFrom(const std::optional<QStringList> &names)
    {
        PrinterUtil::setPackage(std::make_shared<ListedPrinters>(names));
        const QFuture<void> listed = PrinterUtil::loadData();
        ASSERT_TRUE(waitFor([&listed] { return listed.isFinished(); })) << "the printer list arrives";
    }

    // Looks through the whole tree below the view, by type and object name. A missing widget fails
    // the test under its name, but the null pointer is still returned: an ASSERT, which would end
    // the function, can stand only in one that returns void.
    template<class W>
    W *find(const char *name) const
    {
        auto *widget = view->findChild<W *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // This and the next two helpers look the widget up at each call, so they keep no pointer from
    // before a change.
    QString percent() const { return find<QLabel>("ZoomPercent")->text(); }
    void press(const char *button) const { QTest::mouseClick(find<LabelButton>(button)->surface(), Qt::LeftButton); }
    QString printerTitle() const { return find<LabelDropdownButton>("PrinterDropdown")->titleText(); }
    // The label's centre where the view shows it.
    QPointF labelCentreOnScreen() const
    {
        // The label's top left corner is the canvas origin, so its centre is half its size. With
        // the transform (1.5, 0, 0, 1.5, 120, 80), a centre (x, y) shows at (1.5x + 120, 1.5y +
        // 80).
        return editor->transform().map(QRectF(QPointF(), editor->labelSize()).center());
    }
};

} // namespace

TEST_F(ZoomAndStatusBarTest, BothBarsStandInTheirPlaces)
{
    auto *zoomBar = find<CanvasZoomBar>("CanvasZoomBar");
    auto *statusBar = find<BottomInfoBar>("BottomInfoBar");
    // The places follow from the 1200 by 700 window. The status bar spans the width and ends at
    // the bottom edge, 664 + 36 = 700; the zoom bar ends at 604 + 36 = 640, 24 pixels above it.
    // mapTo() is needed because a widget's own position counts from its parent.
    EXPECT_EQ(QRect(zoomBar->mapTo(view.get(), QPoint()), zoomBar->size()), QRect(718, 604, 168, 36));
    EXPECT_EQ(QRect(statusBar->mapTo(view.get(), QPoint()), statusBar->size()), QRect(0, 664, 1200, 36));
}

TEST_F(ZoomAndStatusBarTest, TheZoomButtonsStepByATenthAndStopAtTheLimits)
{
    enum class Press { none, zoomIn, zoomOut };
    struct Case
    {
        double scale;
        Press press;
        double expectedScale;
        const char *shown;
    };
    // From 7.95 a step in would pass 8, and from 0.105 a step out would fall below 0.1, so both
    // land on the limit itself. In the cases without a press, 0.125 tells the kind of rounding:
    // 12.5 becomes 13, where rounding halves to even would give 12.
    const Case cases[] = {
        {1.0, Press::zoomIn, 1.1, "110%"},
        {1.0, Press::zoomOut, 0.9, "90%"},
        {8.0, Press::zoomIn, 8.0, "800%"},
        {7.95, Press::zoomIn, 8.0, "800%"},
        {0.1, Press::zoomOut, 0.1, "10%"},
        {0.105, Press::zoomOut, 0.1, "10%"},
        // Halves go away from zero.
        {1.2345, Press::none, 1.2345, "123%"},
        {0.125, Press::none, 0.125, "13%"},
        {0.555, Press::none, 0.555, "56%"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " press " << int(c.press));
        // Each case sets its own view, so none depends on the one before. No listener is notified
        // here: the percentage has to follow the transform by itself.
        editor->setTransform(QTransform(c.scale, 0, 0, c.scale, 40, 30));
        if (c.press == Press::zoomIn)
            press("ZoomInButton");
        else if (c.press == Press::zoomOut)
            press("ZoomOutButton");
        EXPECT_NEAR(editor->getScale(), c.expectedScale, 1e-9);
        EXPECT_EQ(percent().toStdString(), c.shown);
    }
}

TEST_F(ZoomAndStatusBarTest, TheZoomButtonsKeepTheLabelsCentreWhereItIsOnScreen)
{
    editor->setTransform(QTransform(1.5, 0, 0, 1.5, 120, 80));
    // Taken once, before the loop, so a drift that adds up over the three presses shows too.
    const QPointF centre = labelCentreOnScreen();
    // The pointer lies elsewhere: the buttons do not zoom about it.
    editor->setLastPointerPosition(QPointF(10, 10));
    for (const char *button : {"ZoomInButton", "ZoomInButton", "ZoomOutButton"}) {
        SCOPED_TRACE(button);
        const double before = editor->getScale();
        press(button);
        // A button that did nothing would also leave the centre in place, so the scale must
        // change.
        EXPECT_NE(editor->getScale(), before);
        EXPECT_NEAR(labelCentreOnScreen().x(), centre.x(), 1e-9);
        EXPECT_NEAR(labelCentreOnScreen().y(), centre.y(), 1e-9);
    }
}

TEST_F(ZoomAndStatusBarTest, ThePercentageFollowsEveryZoomAndFitFitsTheLabel)
{
    editor->setTransform(QTransform(2, 0, 0, 2, 0, 0));
    EXPECT_EQ(percent(), QStringLiteral("200%"));
    editor->zoomOut();
    // A step is a tenth of the present scale, not ten points: 200% goes to 180%, not to 190%.
    EXPECT_EQ(percent(), QStringLiteral("180%"));
    press("ZoomFitButton");
    // The fit scale is optional and is read through * below, so its absence has to end the test
    // here.
    ASSERT_TRUE(editor->getZoomViewportScale());
    EXPECT_NEAR(editor->getScale(), *editor->getZoomViewportScale(), 1e-9);
    // The fit scale depends on the viewport's size, so the expected text is worked out from it
    // instead of written down.
    EXPECT_EQ(percent(), CanvasZoomBar::percentText(*editor->getZoomViewportScale()));
}

namespace {

// Counts the paints of a widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *watched) { watched->installEventFilter(this); }
    int paints = 0;

protected:
    // Returning false lets the event go on to the widget, which still paints; the filter only
    // counts.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

// Runs each way of zooming, panning and fitting on a label with 100 selected elements. For each
// step the transform, the percentage and the canvas must follow, while neither the controller's
// changed signal nor a republish may come.
TEST_F(ZoomAndStatusBarTest, ZoomingPanningAndFittingRebuildNoBarOrPanelAndTheCanvasFollows)
{
    // importJson() returns std::nullopt when it succeeds.
    ASSERT_EQ(editor->importJson({}, {}, everyKindDocument(10)), std::nullopt);
    editor->selectAll();
    // Lets work queued by the import and the selection run before the spies and the paint counter
    // start.
    QCoreApplication::processEvents();
    ASSERT_EQ(editor->selectionLength(), 100);
    QWidget *canvas = view->labelCanvas()->canvas();
    canvas->setFocus();
    QSignalSpy republished(view->inheritedWidget()->inherited(), &CorvanaInherited::republished);
    QSignalSpy changed(editor.get(), &InfiniteCanvasController::changed);
    const PaintCounter canvasPaints(canvas);
    const QPointF overCanvas(300, 200);
    // Sends the key event straight to the canvas with Control set in it, apart from the real press
    // of Control that the loop makes around this step.
    const auto key = [canvas](QEvent::Type type) {
        QKeyEvent event(type, Qt::Key_Equal, Qt::ControlModifier);
        QApplication::sendEvent(canvas, &event);
    };
    struct Step
    {
        const char *name;
        std::function<void()> zoom;
        // Held down before and let go after: pressing Control is no zoom.
        bool holdsControl = false;
    };
    // Fit stands last: the zooms and the pan before it have moved the view away from the fitted
    // one, so it has something to change.
    const Step steps[] = {
        {"zoom in button", [this] { press("ZoomInButton"); }},
        {"zoom out button", [this] { press("ZoomOutButton"); }},
        {"Ctrl+=",
         [key] {
             key(QEvent::KeyPress);
             key(QEvent::KeyRelease);
         },
         true},
        {"Ctrl+wheel",
         [canvas, overCanvas] {
             // An angle delta of 120 is one notch of a common mouse wheel. With Control it zooms;
             // the same notch the other way and without Control, in the next step, pans.
             QWheelEvent wheel(overCanvas, canvas->mapToGlobal(overCanvas), QPoint(), QPoint(0, 120), Qt::NoButton,
                               Qt::ControlModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(canvas, &wheel);
         }},
        {"wheel pan",
         [canvas, overCanvas] {
             QWheelEvent wheel(overCanvas, canvas->mapToGlobal(overCanvas), QPoint(), QPoint(0, -120), Qt::NoButton,
                               Qt::NoModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(canvas, &wheel);
         }},
        {"fit button", [this] { press("ZoomFitButton"); }},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        // Control goes down before the values below are taken, so whatever its press causes is not
        // counted as the zoom's.
        if (step.holdsControl)
            QTest::keyPress(canvas, Qt::Key_Control);
        const QTransform before = editor->transform();
        const int paints = canvasPaints.paints;
        const qsizetype rebuilt = republished.count();
        const qsizetype told = changed.count();
        step.zoom();
        // Compares whole transforms, because a pan moves the view and leaves the scale alone.
        EXPECT_NE(editor->transform(), before);
        EXPECT_EQ(percent(), CanvasZoomBar::percentText(editor->getScale()));
        // Painting is left to the event loop, so it has to be waited for. The two counts are read
        // after it, so a rebuild that came along with the paint is seen as well.
        EXPECT_TRUE(waitFor([&] { return canvasPaints.paints > paints; })) << "the canvas paints the new view";
        EXPECT_EQ(republished.count(), rebuilt) << "no bar or panel is built again";
        EXPECT_EQ(changed.count(), told);
        if (step.holdsControl)
            QTest::keyRelease(canvas, Qt::Key_Control, Qt::ControlModifier);
    }
    EXPECT_EQ(editor->selectionLength(), 100);
    // A change of the label still reaches every bar and panel.
    const qsizetype rebuilt = republished.count();
    // Shows that the spy does hear a republish; without this the unchanged counts above would
    // prove little. One notification gives exactly one.
    editor->notifyListeners();
    EXPECT_EQ(republished.count(), rebuilt + 1);
}

TEST_F(ZoomAndStatusBarTest, TheStatusBarShowsTheLabelsSizeAndColumnsInTheUnitChosen)
{
    EXPECT_EQ(find<QLabel>("LabelSpecification")->text(), QStringLiteral("Label specifications：50*30 mm, 1 column"));
    editor->setColumnCount(3);
    editor->updateTemplate(TemplateUpdate{.size = QSizeF(60.25, 40)});
    // The new size shows without a call of notifyListeners(), unlike the change of unit below. Up
    // to two decimals are shown, without trailing zeros.
    EXPECT_EQ(find<QLabel>("LabelSpecification")->text(), QStringLiteral("Label specifications：60.25*40 mm, 3 columns"));
    editor->setLengthUnit(LengthUnit::inch);
    editor->notifyListeners();
    // 60.25 / 25.4 = 2.372 and 40 / 25.4 = 1.575, cut to two decimals by rounding: 2.37 and 1.57.
    EXPECT_EQ(find<QLabel>("LabelSpecification")->text(), QStringLiteral("Label specifications：2.37*1.57 in, 3 columns"));
}

TEST_F(ZoomAndStatusBarTest, ThePrinterDropDownShowsTheCurrentPrinterAndChoosingMakesAnotherCurrent)
{
    // The list's first printer is the system's default, so it is current.
    EXPECT_EQ(printerTitle(), QStringLiteral("Alpha"));
    auto *dropdown = find<LabelDropdownButton>("PrinterDropdown");
    QTest::mouseClick(dropdown->button(), Qt::LeftButton);
    FlyoutLayer *layer = dropdown->button()->controller()->layer();
    ASSERT_NE(layer, nullptr);
    auto *menu = qobject_cast<FluentMenuFlyout *>(layer->root()->content());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->items().size(), 3u);
    // The menu opens above the button.
    EXPECT_LT(layer->root()->mapTo(view.get(), QPoint()).y(), dropdown->mapTo(view.get(), QPoint()).y());
    auto gamma = std::dynamic_pointer_cast<FluentMenuFlyoutItem>(menu->items().at(2));
    ASSERT_NE(gamma, nullptr);
    // The click reaches PrinterHost with index 2, which makes the third printer current; the title
    // then has to follow without a notification from the test.
    QTest::mouseClick(gamma->row(), Qt::LeftButton);
    EXPECT_EQ(PrinterUtil::currentPrinter(), QStringLiteral("Gamma"));
    EXPECT_EQ(printerTitle(), QStringLiteral("Gamma"));
    EXPECT_TRUE(host.calls().contains(HostCall{QStringLiteral("onChangeBottomBarPrinterIndex"), {2}}));
}

TEST_F(ZoomAndStatusBarTest, APrinterOutsideTheListOrNoListShowsAnEmptyTitleAndNoMarkAndNoAnswerIsSaid)
{
    struct Case
    {
        const char *what;
        QStringList printers;
        QString current;
        QString shown;
        // The menu's row marked as the current printer.
        std::optional<int> marked;
        // False: a later load of the list got no answer from the print system.
        bool answered = true;
    };
    const Case cases[] = {
        {"the current printer in the list",
         {QStringLiteral("Alpha"), QStringLiteral("Beta")},
         QStringLiteral("Beta"),
         QStringLiteral("Beta"),
         1},
        {"the current printer gone from the list",
         {QStringLiteral("Alpha"), QStringLiteral("Beta")},
         QStringLiteral("Removed"),
         QString(),
         std::nullopt},
        {"no printers", {}, QString(), QString(), std::nullopt},
        {"the print system not answering after it listed them",
         {QStringLiteral("Alpha"), QStringLiteral("Beta")},
         QStringLiteral("Beta"),
         QStringLiteral("Beta"),
         1,
         false},
    };
    // Both widgets are looked up once and used in each case, which relies on them outliving
    // notifyListeners().
    auto *dropdown = find<LabelDropdownButton>("PrinterDropdown");
    auto *unanswered = find<QLabel>("PrintersUnanswered");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        usePrinters(c.printers);
        // Has to come after usePrinters(), whose load makes the first printer of the list current.
        PrinterUtil::setCurrentPrinter(c.current);
        // A second load on top of the first, without clearing: the list and the current printer
        // stay, so "Beta" is still shown and marked at row 1, and only the notice is added.
        if (!c.answered)
            loadFrom(std::nullopt);
        editor->notifyListeners();
        EXPECT_EQ(printerTitle(), c.shown);
        EXPECT_EQ(unanswered->isVisible(), !c.answered);
        if (!c.answered) {
            EXPECT_EQ(unanswered->text(), QStringLiteral("The printing system did not answer"));
        }

        QTest::mouseClick(dropdown->button(), Qt::LeftButton);
        // The layer of a closed menu lingers until its deferred deletion: ask whether one is open.
        if (c.printers.isEmpty()) {
            EXPECT_FALSE(dropdown->button()->controller()->isOpen()) << "nothing to choose from";
            continue;
        }
        FlyoutLayer *layer = dropdown->button()->controller()->layer();
        ASSERT_NE(layer, nullptr);
        auto *menu = qobject_cast<FluentMenuFlyout *>(layer->root()->content());
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->items().size(), size_t(c.printers.size()));
        // Stays empty when no row is selected, as expected for a printer gone from the list.
        std::optional<int> marked;
        for (size_t index = 0; index < menu->items().size(); ++index) {
            const auto item = std::dynamic_pointer_cast<FluentMenuFlyoutItem>(menu->items().at(index));
            ASSERT_NE(item, nullptr);
            if (item->selected())
                marked = int(index);
        }
        EXPECT_EQ(marked, c.marked);
        QTest::keyClick(layer, Qt::Key_Escape);
        // The next case clicks the same button, so this menu must be closed by then.
        ASSERT_TRUE(waitFor([dropdown] { return !dropdown->button()->controller()->isOpen(); }));
    }
}

TEST_F(ZoomAndStatusBarTest, ThePositionFollowsThePointerOverTheCanvas)
{
    // Screen to canvas is (p - 100) / 2, and three canvas units make a millimetre. The origin
    // gives -100 / 2 = -50, and -50 / 3 = -16.67 mm.
    editor->setTransform(QTransform(2, 0, 0, 2, 100, 100));
    // The status bar reads the position when it is built (a zoom alone builds it not).
    editor->notifyListeners();
    // Before the pointer moves, the position is the view's origin: (-50, -50) on the canvas.
    EXPECT_EQ(find<QLabel>("PositionText")->text(), QStringLiteral("Location：-16.67 mm, -16.67 mm"));
    QWidget *canvas = view->labelCanvas()->canvas();
    // Canvas units are a third of a millimetre: (160, 130) on screen is (30, 15) on the canvas.
    QTest::mouseMove(canvas, QPoint(160, 130));
    // The text is polled because it may change only after mouseMove() has returned. The message is
    // put together after the wait, so a failure prints the text last shown.
    const auto showsPosition = [this](const QString &expected) {
        return waitFor([&] { return find<QLabel>("PositionText")->text() == expected; })
               << "shown: " << find<QLabel>("PositionText")->text().toStdString();
    };
    EXPECT_TRUE(showsPosition(QStringLiteral("Location：10 mm, 5 mm")));
    // One pixel is half a canvas unit at this scale: 0.5 / 3 = 0.17 mm.
    QTest::mouseMove(canvas, QPoint(101, 100));
    EXPECT_TRUE(showsPosition(QStringLiteral("Location：0.17 mm, 0 mm")));

    editor->setLengthUnit(LengthUnit::inch);
    // The pointer comes back from (101, 100), so this is a real move, and it alone brings the new
    // unit into the text: 10 mm / 25.4 = 0.39 in, and 5 mm / 25.4 = 0.197, shown as 0.2.
    QTest::mouseMove(canvas, QPoint(160, 130));
    EXPECT_TRUE(showsPosition(QStringLiteral("Location：0.39 in, 0.2 in")));
}
