#pragma once
// The template files waiting to open in an editor tab: the one named on the command line, opened
// when the home tab says so (once the window is on screen, behind the sign-in dialog), and those
// handed over by later starts, opened at once from then on. Files that arrive before, or close
// behind one another, wait in arrival order: none replaces another.

#include <QObject>
#include <QQueue>
#include <QString>
#include <QStringList>

class PendingFiles : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // A later start's arguments: its first entry waits, the others are not used.
    void handOver(const QStringList &arguments);
    // The waiting files open now, the command line's first, and later ones as they come.
    void open();
    bool isOpening() const { return m_open; }
    qsizetype waiting() const { return m_paths.size(); }

private:
    void openWaiting();

    QQueue<QString> m_paths;
    bool m_open = false;
};
