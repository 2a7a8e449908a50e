/*
 * Checks the label controller's clock tick, its settings, its locale and its undo history. The
 * tick tests replace the real timer with one fired by hand, and since a tick reaches the signal
 * through the event loop, they call processEvents before they count. The locale test works on the
 * string delegate, a single instance shared by all controllers, so what one test sets there can be
 * seen by the next. The undo test compares descriptions of the nodes instead of pointers, because
 * undo and redo read the nodes back from records.
 */
#include "LabelLocalizationsDelegate.h"
#include "LabelTestSupport.h"
#include "node/BarcodeNode.h"
#include "node/LvTextNode.h"
#include "view/LabelCanvasHost.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <typeinfo>

namespace {

// Overrides just the two codes by which a table is matched to a locale; its other strings come
// from the base class.
class LocaleTable : public LabelLocalizationsString
{
public:
    LocaleTable(const char *language, const char *country) : _language(QString::fromLatin1(language)), _country(QString::fromLatin1(country)) {}
    QString languageCode() const override { return _language; }
    QString countryCode() const override { return _country; }

private:
    QString _language;
    QString _country;
};

struct TickFixture : testing::Test
{
    // The test and the controller's timer share this source: the test fires it and reads whether
    // the timer runs. It must be declared before the controller, and the spy after it, since each
    // is built from the one above.
    std::shared_ptr<TickSource> ticks = std::make_shared<TickSource>();
    std::unique_ptr<LabelCanvasController> controller = makeController(nullptr, ticks);
    QSignalSpy received{controller.get(), &LabelCanvasController::tick};
};

} // namespace

TEST_F(TickFixture, EachTimerTickArrivesAfterTheTimerCallbackHasReturned)
{
    EXPECT_TRUE(ticks->running);
    ticks->fire();
    EXPECT_EQ(received.count(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(received.count(), 1);
    // Two ticks fired before the event loop runs are both delivered and not merged into one: 1 + 2
    // = 3.
    ticks->fire();
    ticks->fire();
    QCoreApplication::processEvents();
    EXPECT_EQ(received.count(), 3);
}

TEST_F(TickFixture, TicksWhileTheLabelImagesAreCapturedAreDroppedNotDelayed)
{
    controller->setScreenshotting(true);
    ticks->fire();
    // The queued tick is handled here, while the capture flag is still on, and is dropped. The
    // second processEvents, after the flag is cleared, shows that it was not kept for later.
    QCoreApplication::processEvents();
    EXPECT_EQ(received.count(), 0);
    controller->setScreenshotting(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(received.count(), 0);
    ticks->fire();
    QCoreApplication::processEvents();
    EXPECT_EQ(received.count(), 1);
}

TEST_F(TickFixture, NoTickAfterDisposeNotEvenOneAlreadyOnItsWay)
{
    ticks->fire();
    // The tick fired above is still in the event queue at this point, so stopping the timer alone
    // would not be enough to hold it back.
    controller->dispose();
    EXPECT_FALSE(ticks->running);
    ticks->fire();
    QCoreApplication::processEvents();
    EXPECT_EQ(received.count(), 0);
}

TEST_F(TickFixture, ClosingTheHostViewStopsTheTick)
{
    {
        LabelCanvasHost host(*controller);
        EXPECT_TRUE(ticks->running);
    }
    // The host's destructor has disposed the controller, but the fixture still owns the object, so
    // its state can be read here.
    EXPECT_FALSE(ticks->running);
    EXPECT_TRUE(controller->isDisposed());
}

TEST(LabelController, TheTickRunsEverySecondOnARealTimer)
{
    LabelControllerSettings settings;
    settings.sizeMm = QSizeF(10, 10);
    LabelCanvasController controller(settings);
    QSignalSpy received(&controller, &LabelCanvasController::tick);
    // The wait runs the event loop and returns at the first tick, so the 30 seconds are an upper
    // limit for a slow machine and not a delay.
    EXPECT_TRUE(received.wait(30000));
}

TEST(LabelController, KeepsItsSettingsAndScalesTheLabel)
{
    LabelControllerSettings settings;
    settings.backgroundColor = 0xFFEEDDCC;
    settings.backgroundImage = LvImage::create(QStringLiteral("https://example.com/bg.png"), {}, {}, LvImageType::Network);
    settings.fontFolder = QStringLiteral("/tmp/fonts");
    settings.nudgeStep = 1.5;
    settings.circular = true;
    settings.sizeMm = QSizeF(40, 30);
    LabelCanvasController controller(settings, std::make_unique<ManualTickTimer>(std::make_shared<TickSource>()));
    EXPECT_EQ(controller.backgroundColor(), 0xFFEEDDCCu);
    EXPECT_EQ(controller.backgroundImage(), settings.backgroundImage);
    EXPECT_EQ(controller.fontFolder(), QStringLiteral("/tmp/fonts"));
    EXPECT_EQ(controller.nudgeStep(), 1.5);
    EXPECT_TRUE(controller.circular());
    // Sizes are given in millimetres and kept in canvas units, 3 to the millimetre: 40 x 30
    // becomes 120 x 90.
    EXPECT_EQ(controller.labelSize(), QSizeF(120, 90));
    EXPECT_EQ(controller.pasteCount(), 0);
    EXPECT_FALSE(controller.hasCopy());
    EXPECT_EQ(controller.documentVersion(), QStringLiteral("003"));
    EXPECT_EQ(LabelCanvasNode::defaultJsonVersion(), QStringLiteral("003"));
}

TEST(LabelController, LocaleFollowsTheCurrentStringTable)
{
    LabelLocalizationsDelegate &strings = LabelLocalizationsDelegate::instance();
    const LocaleTable english("en", "US");
    const LocaleTable simplified("zh", "CN");
    const LocaleTable traditional("zh", "TW");
    strings.registerCustomLanguage(QStringLiteral("en"), {&english});
    strings.registerCustomLanguage(QStringLiteral("zh"), {&simplified, &traditional});

    LabelControllerSettings settings;
    settings.sizeMm = QSizeF(10, 10);
    settings.locale = QLocale(QStringLiteral("zh_TW"));
    LabelCanvasController controller(settings, std::make_unique<ManualTickTimer>(std::make_shared<TickSource>()));
    // Both Chinese tables are registered under "zh", so the country has to decide between them.
    EXPECT_EQ(vlTr(QStringLiteral("country_code")), QStringLiteral("TW"));
    EXPECT_EQ(controller.locale(), QLocale(QStringLiteral("zh_TW")));

    QSignalSpy changes(&controller, &InfiniteCanvasController::changed);
    controller.setLocale(QLocale(QStringLiteral("fr_FR")));
    EXPECT_EQ(changes.count(), 1);
    // French has no table: the English one is current, and the locale answers by it.
    EXPECT_EQ(controller.locale(), QLocale(QStringLiteral("en_US")));

    // A table without codes leaves the stored locale as the answer.
    strings.setCurrentString(StringTable(), std::nullopt);
    // Setting a locale also picks a table for it, which would answer in place of the stored
    // locale. That is why the table without codes has to be set again before the locale is read.
    controller.setLocale(QLocale(QStringLiteral("de_DE")));
    strings.setCurrentString(StringTable(), std::nullopt);
    EXPECT_EQ(controller.locale(), QLocale(QStringLiteral("de_DE")));
}

TEST(LabelController, UndoAndRedoReadTheLabelsNodesBackWithTheirIds)
{
    auto controller = makeController();
    TextNode::Options text;
    text.node.canvas.key = QStringLiteral("text-1");
    text.node.canvas.offset = QPointF(10, 10);
    text.text = QStringLiteral("Batch");
    BarcodeNode::Options code;
    code.node.canvas.key = QStringLiteral("code-1");
    code.node.canvas.offset = QPointF(10, 60);
    code.content = QStringLiteral("4711");
    controller->add(std::make_shared<LvTextNode>(text));
    controller->add(std::make_shared<BarcodeNode>(code));
    controller->addChangeStack(true);
    controller->getNode(QStringLiteral("code-1"))->update({.offset = QPointF(40, 70)});
    controller->addChangeStack(true);

    // Describes each node by key, class, and offset, so one comparison covers order, identity,
    // kind and place. The class name's spelling depends on the compiler, which does no harm
    // because it is only compared within the same run.
    const auto shown = [&controller] {
        QStringList described;
        for (const CanvasNodePtr &node : controller->nodes()) {
            described << QStringLiteral("%1 %2 %3,%4")
                             .arg(node->key(), QString::fromUtf8(typeid(*node).name()))
                             .arg(node->offset().x())
                             .arg(node->offset().y());
        }
        return described;
    };
    const QStringList moved = shown();
    ASSERT_TRUE(controller->undo());
    QStringList before = moved;
    // The barcode was added second, so it is entry 1. Undo must change its offset alone and leave
    // the text's line untouched.
    before[1].replace(QStringLiteral("40,70"), QStringLiteral("10,60"));
    EXPECT_EQ(shown(), before);
    ASSERT_TRUE(controller->redo());
    EXPECT_EQ(shown(), moved);
    // The node is looked up again by key, since the objects added at the start are not the ones
    // redo has put in the label.
    const auto barcode = std::dynamic_pointer_cast<BarcodeNode>(controller->getNode(QStringLiteral("code-1")));
    ASSERT_TRUE(barcode);
    EXPECT_EQ(barcode->content(), QStringLiteral("4711"));
    EXPECT_EQ(std::dynamic_pointer_cast<LvTextNode>(controller->getNode(QStringLiteral("text-1")))->text(),
              QStringLiteral("Batch"));
}
