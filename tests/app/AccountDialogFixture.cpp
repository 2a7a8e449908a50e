/*
 * Records three account events by name as the bus delivers them, and parses the last request sent
 * to a path.
 */
#include "AccountDialogFixture.h"

#include "AppEvents.h"
#include "EventBus.h"

void AccountDialogTest::SetUp()
{
    DialogServiceTest::SetUp();
    eventBus().on<UserChangeEvent>(&listener, [this](const UserChangeEvent &) { events << QStringLiteral("UserChangeEvent"); });
    eventBus().on<TemplateUtilLoginEvent>(&listener, [this](const TemplateUtilLoginEvent &) {
        events << QStringLiteral("TemplateUtilLoginEvent");
    });
    eventBus().on<UserSetUpdateEvent>(&listener, [this](const UserSetUpdateEvent &) { events << QStringLiteral("UserSetUpdateEvent"); });
}

Json AccountDialogTest::lastBody(const QString &path) const
{
    const QList<RecordedRequest> sent = service.requestsTo(path);
    // Earlier requests to the same path are ignored; a test that needs them must look at the
    // service's own list.
    return sent.isEmpty() ? Json() : Json::parse(sent.last().body.toStdString());
}
