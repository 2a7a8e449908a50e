/*
 * Runs one scheduler through a script that starts, stops and restarts it in a temporary folder,
 * and reaches it by signals, the CUPS command-line tools and IPP requests over its socket. The
 * process id read from the folder and the frozen flag are the state the methods share: an id of 0
 * means not running. Queries for jobs and subscriptions check both first and return nothing at
 * once, rather than wait for a scheduler that cannot answer.
 */
#include "PrivateScheduler.h"

#include "CapturedJobs.h"

#include <QFile>
#include <QProcess>

#include <cups/cups.h>

#include <csignal>
#include <string_view>

namespace {

bool script(const QStringList &arguments)
{
    return runProgram(QStringLiteral(PRIVATE_CUPSD), arguments).has_value();
}

} // namespace

PrivateScheduler::PrivateScheduler()
{
    // A failed start leaves the id at 0, which running() reports. An id file that holds no number
    // ends the same way, as toLongLong() then gives 0.
    if (!m_folder.isValid() || !script({QStringLiteral("start"), m_folder.path(), QStringLiteral("jobs")}))
        return;
    QFile pid(m_folder.filePath(QStringLiteral("cupsd.pid")));
    if (pid.open(QIODevice::ReadOnly))
        m_pid = pid.readAll().trimmed().toLongLong();
}

// The folder is a member and is removed after this body, so the scheduler is stopped while its
// files still exist. After stop() or kill() the id is 0 and the script is not run again.
PrivateScheduler::~PrivateScheduler()
{
    thaw();
    if (m_pid > 0)
        script({QStringLiteral("stop"), m_folder.path()});
}

QString PrivateScheduler::server() const
{
    return m_folder.filePath(QStringLiteral("cups.sock"));
}

QString PrivateScheduler::capturedFolder(const QString &queue) const
{
    return m_folder.filePath(QStringLiteral("captured/") + queue);
}

QStringList PrivateScheduler::captured(const QString &queue) const
{
    return capturedDocumentsIn(capturedFolder(queue));
}

bool PrivateScheduler::freeze()
{
    // The check of the id comes first because a signal to process 0 goes to the caller's whole
    // process group, which would stop the test itself.
    m_frozen = m_pid > 0 && ::kill(static_cast<pid_t>(m_pid), SIGSTOP) == 0;
    return m_frozen;
}

bool PrivateScheduler::thaw()
{
    // Not being frozen counts as success, so callers may thaw without asking first. If the signal
    // fails, the flag stays set.
    if (!m_frozen)
        return true;
    m_frozen = ::kill(static_cast<pid_t>(m_pid), SIGCONT) != 0;
    return !m_frozen;
}

bool PrivateScheduler::stop()
{
    // A stopped process handles nothing but SIGKILL until it is continued, so it is thawed before
    // it is asked to end.
    thaw();
    const bool stopped = script({QStringLiteral("stop"), m_folder.path()});
    // The id is kept when the script fails, so the destructor tries once more.
    if (stopped)
        m_pid = 0;
    return stopped;
}

bool PrivateScheduler::restart()
{
    thaw();
    if (!script({QStringLiteral("restart"), m_folder.path()}))
        return false;
    // The restarted scheduler is a new process, so its id is read again for later signals.
    QFile pid(m_folder.filePath(QStringLiteral("cupsd.pid")));
    m_pid = pid.open(QIODevice::ReadOnly) ? pid.readAll().trimmed().toLongLong() : 0;
    return m_pid > 0;
}

bool PrivateScheduler::kill()
{
    // SIGKILL also ends a frozen process, so no thaw is needed here.
    if (m_pid <= 0 || ::kill(static_cast<pid_t>(m_pid), SIGKILL) != 0)
        return false;
    m_pid = 0;
    m_frozen = false;
    return true;
}

namespace {

// The program's standard output with CUPS_SERVER naming the scheduler; nothing when it failed.
std::optional<QString> outputOf(const QString &server, const QString &program, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), server);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // waitForFinished() is also false when the program could not be started, so a missing tool, a
    // run beyond 30 seconds, a crash and a non-zero exit code all give nothing.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

bool PrivateScheduler::command(const QString &program, const QStringList &arguments) const
{
    return outputOf(server(), program, arguments).has_value();
}

std::optional<int> PrivateScheduler::submit(const QString &queue) const
{
    QFile document(m_folder.filePath(QStringLiteral("submitted.txt")));
    if (!document.open(QIODevice::WriteOnly) || document.write("label\n") < 0)
        return std::nullopt;
    // Closing writes out the buffered text before lp opens the file by name.
    document.close();
    // "request id is capture-12 (1 file(s))"
    const std::optional<QString> told =
        outputOf(server(), QStringLiteral("lp"), {QStringLiteral("-d"), queue, document.fileName()});
    if (!told)
        return std::nullopt;
    // `dash` is where the queue's name begins. In the example above it is 14; adding the 7 letters
    // of "capture" and 1 for the dash gives 22, where "12 (1 file(s))" starts, and the part up to
    // the first space is 12. The wording before the name does not matter.
    const qsizetype dash = told->indexOf(queue + QLatin1Char('-'));
    if (dash < 0)
        return std::nullopt;
    bool number = false;
    const int id = told->mid(dash + queue.size() + 1).section(QLatin1Char(' '), 0, 0).toInt(&number);
    return number && id > 0 ? std::optional(id) : std::nullopt;
}

std::optional<int> PrivateScheduler::pendingJobs(const QString &queue) const
{
    if (m_pid <= 0 || m_frozen)
        return std::nullopt;
    const std::optional<QString> listed = outputOf(server(), QStringLiteral("lpstat"), {QStringLiteral("-o"), queue});
    if (!listed)
        return std::nullopt;
    // lpstat prints one line per job. Skipping empty parts keeps the final line break from
    // counting as a job, and empty output gives 0.
    return int(listed->split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
}

std::optional<QList<int>> PrivateScheduler::subscriptionIds() const
{
    if (m_pid <= 0 || m_frozen)
        return std::nullopt;
    http_t *http = httpConnect2(server().toUtf8().constData(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 30000,
                                nullptr);
    if (http == nullptr)
        return std::nullopt;
    ipp_t *request = ippNewRequest(IPP_OP_GET_SUBSCRIPTIONS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/");
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    // False asks for the subscriptions of all users, not only those of the requesting one.
    ippAddBoolean(request, IPP_TAG_OPERATION, "my-subscriptions", 0);
    // cupsDoRequest() frees the request, so only the response is deleted here.
    ipp_t *response = cupsDoRequest(http, request, "/");
    std::optional<QList<int>> ids;
    if (response != nullptr) {
        // "Not found" is the answer when there is none.
        const ipp_status_t status = ippGetStatusCode(response);
        if (status == IPP_STATUS_ERROR_NOT_FOUND)
            ids.emplace();
        else if (status <= IPP_STATUS_OK_CONFLICTING) {
            ids.emplace();
            // The walk runs through all groups of the response, one group per subscription. The
            // separators between groups have no name, hence the null check.
            for (ipp_attribute_t *attribute = ippFirstAttribute(response); attribute != nullptr;
                 attribute = ippNextAttribute(response))
                if (ippGetName(attribute) != nullptr && std::string_view(ippGetName(attribute)) == "notify-subscription-id")
                    ids->append(ippGetInteger(attribute, 0));
        }
        ippDelete(response);
    }
    httpClose(http);
    return ids;
}

std::optional<int> PrivateScheduler::subscriptions() const
{
    const std::optional<QList<int>> ids = subscriptionIds();
    return ids ? std::optional<int>(int(ids->size())) : std::nullopt;
}

bool PrivateScheduler::cancelSubscriptions() const
{
    const std::optional<QList<int>> ids = subscriptionIds();
    if (!ids)
        return false;
    http_t *http = httpConnect2(server().toUtf8().constData(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 30000,
                                nullptr);
    if (http == nullptr)
        return false;
    bool cancelled = true;
    // A failure does not end the loop: the remaining subscriptions are still cancelled and the
    // result stays false. With an empty list no request is sent and the result is true.
    for (const int id : *ids) {
        ipp_t *request = ippNewRequest(IPP_OP_CANCEL_SUBSCRIPTION);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/");
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-id", id);
        ipp_t *response = cupsDoRequest(http, request, "/");
        cancelled = cancelled && response != nullptr && ippGetStatusCode(response) <= IPP_STATUS_OK_CONFLICTING;
        ippDelete(response);
    }
    httpClose(http);
    return cancelled;
}
