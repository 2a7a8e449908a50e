#include "PendingFiles.h"

#include "ShareUtil.h"


void PendingFiles::handOver(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return;
    m_paths.enqueue(arguments.first());
    if (m_open)
        openWaiting();
}

void PendingFiles::open()
{
    if (m_open)
        return;
    m_open = true;
    // The command line's file, kept by the data layer since the start.
    ShareUtil::push();
    openWaiting();
}

void PendingFiles::openWaiting()
{
    while (!m_paths.isEmpty()) {
        ShareUtil::setPendingPath(m_paths.dequeue());
        ShareUtil::push();
    }
}
