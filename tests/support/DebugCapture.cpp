/*
 * Swaps the process-wide Qt message handler for one that fills a single shared list, so only one
 * capture may live at a time.
 */
#include "DebugCapture.h"

#include <QLoggingCategory>
#include <QtGlobal>

namespace {
// Outlives the capture; the next constructor empties it.
QStringList captured;
QtMessageHandler previous = nullptr;

void collect(QtMsgType, const QMessageLogContext &, const QString &message)
{
    captured.append(message);
}
} // namespace

DebugCapture::DebugCapture()
{
    captured.clear();
    previous = qInstallMessageHandler(collect);
    QLoggingCategory::setFilterRules(QStringLiteral("vellora.*.debug=true"));
}

DebugCapture::~DebugCapture()
{
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);
}

const QStringList &DebugCapture::lines() const
{
    return captured;
}
