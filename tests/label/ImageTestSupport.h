#pragma once
// Pictures for the image tests: PNG bytes of a given size and colour, and waiting for a future
// while the event loop runs.

#include <QByteArray>
#include <QColor>
#include <QFuture>
#include <QSize>
#include <QTest>

QByteArray pngBytes(QSize size, QColor color = Qt::red);

template <typename T>
bool waitFor(const QFuture<T> &future, int timeoutMs = 30000)
{
    return QTest::qWaitFor([&] { return future.isFinished(); }, timeoutMs);
}
