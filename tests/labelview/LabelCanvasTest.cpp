// The label view offscreen: it builds every node before it paints it and again after a change, a
// live date changes on screen after a tick, and closing the view disposes the label controller.
#include "BarcodeReadBack.h"
#include "LabelCanvas.h"
#include "LabelTestSupport.h"
#include "node/BarcodeNode.h"
#include "node/LvDateTimeNode.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

namespace {

// Members are destroyed in reverse order, so the view goes before the controller it was built on.
// The tick source is shared with the controller, which lets a test fire ticks by hand.
struct LabelCanvasTest : ::testing::Test
{
    std::shared_ptr<TickSource> ticks = std::make_shared<TickSource>();
    std::unique_ptr<LabelCanvasController> controller = makeController(nullptr, ticks, QSizeF(50, 30));
    std::unique_ptr<LabelCanvas> view;

    // A failed ASSERT leaves only this method: the failure is recorded, but the calling test runs
    // on.
    void show()
    {
        view = std::make_unique<LabelCanvas>(*controller);
        view->resize(800, 500);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    // What the view shows of a node's box.
    QImage shown(const QString &key) const
    {
        // The transform takes the box from canvas units to view pixels; toAlignedRect() rounds
        // outwards, so no edge of the node is cut off.
        const QRectF box = controller->transform().mapRect(controller->getNode(key)->box());
        return view->canvas()->grab(box.toAlignedRect()).toImage();
    }
};

std::shared_ptr<BarcodeNode> code128(const QString &data)
{
    BarcodeNode::Options options;
    options.node.canvas.key = QStringLiteral("code");
    options.node.canvas.offset = QPointF(10, 10);
    // From (10, 10) the box reaches (140, 70), inside the 50 by 30 mm label, which is 150 by 90
    // units at three a millimetre.
    options.node.canvas.size = QSizeF(130, 60);
    options.content = data;
    return std::make_shared<BarcodeNode>(options);
}

} // namespace

TEST_F(LabelCanvasTest, TheViewBuildsEveryNodeBeforeItPaintsItAndAgainWhenItChanges)
{
    const auto barcode = code128(QStringLiteral("VEL-0042"));
    controller->addAll({barcode}, false);
    show();
    EXPECT_EQ(decodeBarcode(withQuietZone(shown(QStringLiteral("code")))), QStringLiteral("VEL-0042"));
    EXPECT_EQ(barcode->controller(), controller.get()) << "built under the view's label controller";

    barcode->setContent(QStringLiteral("VEL-0043"));
    barcode->notifyListeners();
    // Decoded from a fresh grab: bars left from the first build would still read VEL-0042 and fail
    // here.
    EXPECT_EQ(decodeBarcode(withQuietZone(shown(QStringLiteral("code")))), QStringLiteral("VEL-0043"));
}

TEST_F(LabelCanvasTest, ALiveDateChangesOnTheViewAfterATick)
{
    LvDateTimeNode::Options options;
    options.text.node.canvas.key = QStringLiteral("date");
    options.text.node.canvas.offset = QPointF(10, 10);
    options.text.node.canvas.size = QSizeF(120, 20);
    options.text.fontSize = 10;
    options.dateFormat = QStringLiteral("yyyy-MM-dd");
    options.timeFormat = QStringLiteral("HH:mm:ss");
    options.dateType = DateType::Changes;
    options.time = QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6));
    controller->addAll({std::make_shared<LvDateTimeNode>(options)}, false);
    show();
    const QImage before = shown(QStringLiteral("date"));

    QSignalSpy redraws(controller.get(), &InfiniteCanvasController::redrawRequested);
    ticks->fire();
    // wait() counts only signals that arrive while it runs, so the redraw has to come through the
    // event loop after fire() has returned.
    ASSERT_TRUE(redraws.wait(30000)) << "the tick asks the view to paint again";
    EXPECT_NE(shown(QStringLiteral("date")), before) << "the date shows the time of the tick";
}

TEST_F(LabelCanvasTest, ClosingTheViewDisposesTheLabelController)
{
    controller->addAll({code128(QStringLiteral("1"))}, false);
    show();
    EXPECT_TRUE(ticks->running);
    // The fixture owns the controller, so it outlives the view and can still be asked for its
    // state.
    view.reset();
    EXPECT_FALSE(ticks->running);
    EXPECT_TRUE(controller->isDisposed());
}
