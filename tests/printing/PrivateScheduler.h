#pragma once
// A private CUPS scheduler of one test's own (cups/private-cupsd.sh, the "jobs" queue set, in a
// temporary folder), which the test may freeze (SIGSTOP), thaw, stop, or change with lpadmin and
// cupsreject, without touching the schedulers other tests share. Stopped, thawed first, when it goes.

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

class PrivateScheduler
{
public:
    PrivateScheduler();
    ~PrivateScheduler();
    PrivateScheduler(const PrivateScheduler &) = delete;
    PrivateScheduler &operator=(const PrivateScheduler &) = delete;

    // False when it did not start.
    bool running() const { return m_pid > 0; }
    // Its local socket, as the printing package takes a scheduler's address.
    QString server() const;
    // The folder where a queue keeps its jobs, and the documents it has kept so far.
    QString capturedFolder(const QString &queue) const;
    QStringList captured(const QString &queue) const;

    // The scheduler stops answering, as a hung one does, until thawed.
    bool freeze();
    bool thaw();
    // The scheduler is gone.
    bool stop();
    // The scheduler is gone at once, as one that crashed: it ends nothing it had begun.
    bool kill();
    // Stopped and started again, as the system restarts it: its queues, their jobs and the event
    // subscriptions it keeps stay.
    bool restart();
    // A command of the CUPS tools (lpadmin, cupsreject...) on this scheduler; false when it failed.
    bool command(const QString &program, const QStringList &arguments) const;
    // Sends a small document to a queue with lp; the job's id, or nothing when it was refused.
    std::optional<int> submit(const QString &queue) const;
    // The jobs of a queue the scheduler has not finished; nothing when it cannot tell (not
    // running, or no such queue).
    std::optional<int> pendingJobs(const QString &queue) const;
    // The event subscriptions it keeps, of every client; nothing when it cannot tell.
    std::optional<int> subscriptions() const;
    // Cancels them all, as another client may: whoever made them loses the events they kept.
    bool cancelSubscriptions() const;

private:
    std::optional<QList<int>> subscriptionIds() const;

    QTemporaryDir m_folder;
    qint64 m_pid = 0;
    bool m_frozen = false;
};
