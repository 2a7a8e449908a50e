/*
 * Runs a save from a test against a local fake service and reports what reached it and what was
 * stored. SetUp() starts the service, points the app at it, scripts its replies and installs the
 * scripted picker. finishedFor() turns a callback into a return value, while requestLog() and
 * rows() reduce requests and database rows to short strings that a test can compare whole.
 */
#include "TemplateSaveFixture.h"

#include "AppDataFixture.h"
#include "FakeEndpoints.h"
#include "JsonText.h"
#include "SignInEnd.h"

// Members are built in the order the class declares them, so the editor reads the size and title
// before the record is moved into the tab.
SavingTab::SavingTab(TemplateBean record)
    : editor(CorvanaSettings{.size = QSizeF(record.width, record.height), .title = record.title})
    , tabRecord(std::move(record))
    , visibility(tabRecord.visibility)
{}

void TemplateSaveTest::SetUp()
{
    ShellTest::SetUp();
    ASSERT_TRUE(service.listen());
    ASSERT_TRUE(changeServiceHost(service.baseUrl()));
    scriptServiceEndpoints(service);
    PickUtil::setPicker(&picker);
}

void TemplateSaveTest::TearDown()
{
    // The picker is a member of this fixture, so the pointer to it is withdrawn before anything is
    // torn down.
    PickUtil::setPicker(nullptr);
    ShellTest::TearDown();
}

TemplateBean TemplateSaveTest::label(const QString &title)
{
    TemplateBean record;
    record.title = title;
    record.width = 40.0;
    record.height = 30.0;
    record.visibility = QStringLiteral("PRIVATE");
    return record;
}

std::optional<bool> TemplateSaveTest::finishedFor(const std::function<void(std::function<void(bool)>)> &start)
{
    std::optional<bool> answer;
    start([&answer](bool result) { answer = result; });
    // If the wait runs out, the answer stays empty, which equals neither true nor false.
    waitFor([&] { return answer.has_value(); });
    return answer;
}

QStringList TemplateSaveTest::requestLog() const
{
    QStringList log;
    for (const RecordedRequest &request : service.requests()) {
        const std::optional<Json> body = jsontext::decode(QString::fromUtf8(request.body));
        // The file is the fourth part of the upload form.
        if (request.path == QLatin1String(fakeStoragePath))
            log.append(QStringLiteral("file:") + QString::fromUtf8(multipartParts(request).value(3).fileName));
        else if (request.path == u"/api/v1/oss/presigned" && body)
            log.append(QStringLiteral("presigned:") + jsontext::toQString(body->value("filename", Json(""))));
        else if (request.path == u"/api/v1/template/modify" && body)
            log.append(QStringLiteral("modify:") + jsontext::toQString(body->value("title", Json(""))));
        else if (request.path == u"/api/v1/template/copy" && body)
            log.append(QStringLiteral("copy:") + jsontext::toQString(body->value("id", Json(""))));
    }
    return log;
}

QList<RecordedRequest> TemplateSaveTest::modifies() const
{
    return service.requestsTo(QStringLiteral("/api/v1/template/modify"));
}

QStringList TemplateSaveTest::rows()
{
    const QString text =
        sqliteCommand(QStringLiteral("SELECT title, saveNet, netId, fileName FROM template ORDER BY id")).trimmed();
    // Splitting an empty text would give one empty string, not an empty list.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}
