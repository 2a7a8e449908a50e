/*
 * Prepares each printing test by pointing the application at the fake service and emptying the
 * application's and the printers' state, which is emptied again before the base fixture is taken
 * down. The captured-job functions turn a queue name into its folder under PRINTING_CAPTURED and
 * leave the work to the shared helpers.
 */
#include "PrintingFixture.h"

#include "AppUtil.h"
#include "FakeEndpoints.h"
#include "PrinterUtil.h"
#include "SignInEnd.h"

#include <QTest>

void PrintingTest::SetUp()
{
    AppDataTest::SetUp();
    ASSERT_TRUE(service.listen());
    ASSERT_TRUE(changeServiceHost(service.baseUrl()));
    scriptServiceEndpoints(service);
    AppUtil::clear();
    PrinterUtil::clear();
}

void PrintingTest::TearDown()
{
    PrinterUtil::clear();
    AppUtil::clear();
    AppDataTest::TearDown();
}

void PrintingTest::publishModels(const QStringList &names)
{
    Json models = Json::array();
    for (const QString &name : names)
        models.push_back({{"name", name.toStdString()}});
    service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/device/structure"), FakeReply::envelope(models));
    bool loaded = false;
    AppUtil::loadDeviceConfig(nullptr, [&loaded] { loaded = true; });
    ASSERT_TRUE(QTest::qWaitFor([&loaded] { return loaded; }, 10000));
    // Compares the order as well, since the printers are sorted by the models' order.
    ASSERT_EQ(AppUtil::printer_config_names(), names);
}

QStringList capturedDocuments(const QString &queue)
{
    return capturedDocumentsIn(QStringLiteral(PRINTING_CAPTURED "/") + queue);
}

std::optional<CapturedJob> waitForCapturedJob(const QString &queue, const QStringList &before)
{
    return waitForCapturedJobIn(QStringLiteral(PRINTING_CAPTURED "/") + queue, before);
}
