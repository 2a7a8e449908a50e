#pragma once
// The template files waiting to open in an editor tab: the one named on the command line, opened
// once the main window has settled, and those handed over by later starts, opened at once from
// then on. Files that arrive before, or close behind one another, wait in arrival order: none
// replaces another.

#include <QObject>
#include <QQueue>
#include <QString>
#include <QStringList>

class PendingFiles : public QObject
{
    Q_OBJECT

public:
    // The main window's home tab opens the command line's file this long after it starts.
    static constexpr int startDelayMs = 500;

    using QObject::QObject;

    // A later start's arguments: its first entry waits, the others are not used.
    void handOver(const QStringList &arguments);
    // From `startDelayMs` on, the waiting files open, the command line's first.
    void start();
    bool isOpening() const { return m_open; }
    qsizetype waiting() const { return m_paths.size(); }

private:
    void openWaiting();

    QQueue<QString> m_paths;
    bool m_open = false;
};
