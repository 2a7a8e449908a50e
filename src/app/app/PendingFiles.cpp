#include "PendingFiles.h"

#include "ShareUtil.h"

#include <QTimer>

void PendingFiles::handOver(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return;
    m_paths.enqueue(arguments.first());
    if (m_open)
        openWaiting();
}

void PendingFiles::start()
{
    QTimer::singleShot(startDelayMs, this, [this] {
        m_open = true;
        // The command line's file, kept by the data layer since the start.
        ShareUtil::push();
        openWaiting();
    });
}

void PendingFiles::openWaiting()
{
    while (!m_paths.isEmpty()) {
        ShareUtil::setPendingPath(m_paths.dequeue());
        ShareUtil::push();
    }
}
