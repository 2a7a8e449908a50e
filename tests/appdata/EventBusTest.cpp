// The application-wide bus: later delivery in firing order, no replay, failures kept apart,
// subscriptions ending with their owners.
#include "AppEvents.h"
#include "EventBus.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>
#include <QTest>

#include <memory>
#include <stdexcept>

namespace {

// Subscribes handlers on the shared bus, fires events and then lets the Qt event queue run. fire()
// only queues, and handlers run once deliverPending() hands control to the queue, so checks before
// that call see the untouched state and checks after it see the result. The bus outlives a single
// test, while the handlers capture test locals by reference. Each subscription therefore belongs
// to a QObject of the test and ends with it; otherwise a later test could call into variables that
// are gone.
void deliverPending()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

TEST(EventBusTest, HandlersRunAfterTheFiringStatementInFiringOrder)
{
    QObject screen;
    QObject otherScreen;
    QStringList heard;
    eventBus().on<UserChangeEvent>(&screen, [&](const UserChangeEvent &) { heard << QStringLiteral("user@screen"); });
    eventBus().on<TemplateUtilLoginEvent>(&otherScreen, [&](const TemplateUtilLoginEvent &) { heard << QStringLiteral("login@other"); });
    // Subscribed after the login handler, yet expected before it: an event reaches all its
    // handlers, in the order they subscribed, before the next event's turn comes.
    eventBus().on<UserChangeEvent>(&otherScreen, [&](const UserChangeEvent &) { heard << QStringLiteral("user@other"); });
    eventBus().on<SearchBarRefreshSceneEvent>(&screen, [&](const SearchBarRefreshSceneEvent &event) { heard << event.classificationId; });

    eventBus().fire(UserChangeEvent{});
    eventBus().fire(TemplateUtilLoginEvent{});
    eventBus().fire(SearchBarRefreshSceneEvent{QStringLiteral("scene-7")});
    EXPECT_TRUE(heard.isEmpty()) << "nothing runs before the firing code yields";

    deliverPending();
    EXPECT_EQ(heard, (QStringList{QStringLiteral("user@screen"), QStringLiteral("user@other"), QStringLiteral("login@other"),
                                  QStringLiteral("scene-7")}));
}

TEST(EventBusTest, ASubscriberAddedAfterFiringSeesNothing)
{
    QObject early;
    QObject late;
    int earlyCount = 0;
    int lateCount = 0;
    eventBus().on<UnitChangeEvent>(&early, [&](const UnitChangeEvent &) { ++earlyCount; });
    eventBus().fire(UnitChangeEvent{});
    // Added between firing and delivery. The receivers are settled when the event is fired, so the
    // first round counts 1 and 0 and the second 2 and 1.
    eventBus().on<UnitChangeEvent>(&late, [&](const UnitChangeEvent &) { ++lateCount; });
    deliverPending();
    EXPECT_EQ(earlyCount, 1);
    EXPECT_EQ(lateCount, 0);

    eventBus().fire(UnitChangeEvent{});
    deliverPending();
    EXPECT_EQ(earlyCount, 2);
    EXPECT_EQ(lateCount, 1);
}

TEST(EventBusTest, AThrowingHandlerDoesNotStopTheNext)
{
    QObject first;
    QObject second;
    int secondCount = 0;
    // The throwing handler subscribes first, so the second one runs only if the bus catches the
    // exception. Qt does not support exceptions passing through its event loop either.
    eventBus().on<LanguageChangeEvent>(&first, [](const LanguageChangeEvent &) { throw std::runtime_error("reload failed"); });
    eventBus().on<LanguageChangeEvent>(&second, [&](const LanguageChangeEvent &) { ++secondCount; });
    eventBus().fire(LanguageChangeEvent{});
    deliverPending();
    EXPECT_EQ(secondCount, 1);
}

TEST(EventBusTest, SubscriptionsEndWithTheirOwnerOrWhenCancelled)
{
    // Held by pointer so that the owner can be destroyed in the middle of the test, while a
    // delivery to it is still waiting.
    auto owner = std::make_unique<QObject>();
    QObject keeper;
    int ownerCount = 0;
    int cancelledCount = 0;
    eventBus().on<PrintCancelEvent>(owner.get(), [&](const PrintCancelEvent &) { ++ownerCount; });
    EventSubscription subscription = eventBus().on<PrintCancelEvent>(&keeper, [&](const PrintCancelEvent &) { ++cancelledCount; });
    EXPECT_EQ(eventBus().subscriberCount(typeid(PrintCancelEvent)), 2);

    eventBus().fire(PrintCancelEvent{});
    owner.reset();           // closed before the queued delivery ran
    subscription.cancel();   // cancelled before the queued delivery ran
    deliverPending();
    EXPECT_EQ(ownerCount, 0);
    EXPECT_EQ(cancelledCount, 0);
    EXPECT_FALSE(subscription.isActive());
    // Ended subscriptions leave the bus altogether: the count falls from 2 to 0, for the destroyed
    // owner as well as for the cancelled one.
    EXPECT_EQ(eventBus().subscriberCount(typeid(PrintCancelEvent)), 0);
}

TEST(EventBusTest, EventsCarryTheirFields)
{
    QObject list;
    SearchBarGridTemplateLocalEvent received;
    TemplateBean record;
    // The handlers copy what they receive, so the checks below do not depend on how long the bus
    // keeps an event.
    eventBus().on<SearchBarGridTemplateLocalEvent>(&list, [&](const SearchBarGridTemplateLocalEvent &event) { received = event; });
    eventBus().on<TemplateUtilLocalRefreshEvent>(&list, [&](const TemplateUtilLocalRefreshEvent &event) { record = event.templateRecord; });
    eventBus().fire(SearchBarGridTemplateLocalEvent{QStringLiteral("local"), true});
    // The two ids differ, so a mix-up of the local and the cloud id would show.
    eventBus().fire(TemplateUtilLocalRefreshEvent{TemplateBean{.db_id = QStringLiteral("3"), .id = QStringLiteral("cloud-9")}});
    deliverPending();
    EXPECT_EQ(received.pageType, QStringLiteral("local"));
    EXPECT_TRUE(received.grid);
    EXPECT_EQ(record.db_id, QStringLiteral("3"));
    EXPECT_EQ(record.id, QStringLiteral("cloud-9"));
}
