/*
 * Drives the template upload queue against the scripted fake service and records what it did.
 * Set-up signs in with a token and subscribes to three events, whose handlers fill counters and
 * lists that the tests read. A test saves templates as a file plus a database row, starts the
 * queue with a reachability source it controls, then compares the requests the service recorded
 * with the events. Waiting for answers runs the Qt event loop, so results arrive on the same
 * thread.
 */
#include "TemplateUtilFixture.h"

#include "CacheDBUtil.h"
#include "EventBus.h"
#include "FakeEndpoints.h"
#include "SessionToken.h"
#include "TemplateFile.h"
#include "TemplateUtil.h"

void TemplateUtilTest::SetUp()
{
    NetServiceTest::SetUp();
    scriptServiceEndpoints(service);
    SessionToken::setToken(QStringLiteral("token-1"));
    // This handler and the next append to one shared list, so a test can check which of the two
    // events came first, which separate counters could not show.
    eventBus().on<TemplateUtilLocalRefreshEvent>(&listener, [this](const TemplateUtilLocalRefreshEvent &event) {
        uploadedEvents.append(event.templateRecord);
        eventOrder.append(QStringLiteral("uploaded"));
    });
    eventBus().on<TemplateNetRefreshEvent>(&listener, [this](const TemplateNetRefreshEvent &) {
        ++netRefreshEvents;
        eventOrder.append(QStringLiteral("net refresh"));
    });
    eventBus().on<TemplateLocalRefreshEvent>(&listener, [this](const TemplateLocalRefreshEvent &) { ++localRefreshEvents; });
}

void TemplateUtilTest::TearDown()
{
    TemplateUtil::dispose();
    NetServiceTest::TearDown();
}

qint64 TemplateUtilTest::saveWaiting(const QString &title, const std::function<void(TemplateBean &)> &adjust)
{
    TemplateBean record;
    record.title = title;
    record.width = 40.0;
    record.height = 30.0;
    record.editCoverData = QByteArray("\x89PNG cover of ", 13) + title.toUtf8();
    record.editJsonString = QStringLiteral(R"({"schema":{"scale":3.0},"templates":[]})");
    // Runs after the defaults are set and before the file is written, so a change reaches the
    // file. The row takes only its netId from the adjusted record; title and size come from the
    // values above.
    if (adjust)
        adjust(record);
    const QString path = CacheDBUtil::templateFilePath(title);
    EXPECT_TRUE(TemplateFile::write(path, record));
    return CacheDBUtil::insertTemplate({.filePath = path, .title = title, .width = 40.0, .height = 30.0, .netId = record.id, .timestamp = 1000});
}

TestReachability *TemplateUtilTest::startQueue()
{
    auto source = std::make_unique<TestReachability>();
    // The raw pointer is taken before the move empties the unique_ptr; afterwards it is the test's
    // only way to report a connection.
    TestReachability *driven = source.get();
    TemplateUtil::init(std::move(source));
    EXPECT_EQ(driven->starts, 1);
    return driven;
}

bool TemplateUtilTest::finished(const std::function<void(std::function<void(bool)>)> &start)
{
    // An empty optional means no answer yet, which a plain bool could not tell from false. A
    // timeout records a failure and returns false.
    std::optional<bool> answer;
    start([&answer](bool result) { answer = result; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
    return answer.value_or(false);
}

QStringList TemplateUtilTest::uploadLog() const
{
    QStringList log;
    for (const RecordedRequest &request : service.requests()) {
        const std::optional<Json> body = jsontext::decode(QString::fromUtf8(request.body));
        // The file is the fourth form part, after policy, signature and key. With fewer parts,
        // value(3) yields a default part and the entry carries an empty name.
        if (request.path == QLatin1String(fakeStoragePath))
            log.append(QStringLiteral("file:") + QString::fromUtf8(multipartParts(request).value(3).fileName));
        else if (request.path == u"/api/v1/template/modify" && body)
            log.append(QStringLiteral("modify:") + jsontext::toQString(body->value("title", Json(""))));
        else if (request.path == u"/api/v1/template/copy" && body)
            log.append(QStringLiteral("copy:") + jsontext::toQString(body->value("id", Json(""))));
    }
    return log;
}

Json TemplateUtilTest::modifyBody(qsizetype index) const
{
    const QList<RecordedRequest> sent = service.requestsTo(QStringLiteral("/api/v1/template/modify"));
    // A request that was not sent gives a null Json, so the caller's comparison fails instead of
    // the index running past the list.
    if (index >= sent.size())
        return Json();
    return jsontext::decode(QString::fromUtf8(sent[index].body)).value_or(Json());
}

QString TemplateUtilTest::storedAddress() const
{
    return service.baseUrl() + QLatin1String(fakeStoragePath) + QStringLiteral("/uploads/fake-object");
}
