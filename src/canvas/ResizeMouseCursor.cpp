#include "ResizeMouseCursor.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QThread>
#include <QTimer>

#include <cmath>
#include <memory>
#include <vector>

namespace ResizeMouseCursor {

namespace {

using Table = std::vector<std::optional<QCursor>>;

// Absent until the first load starts; each load pass replaces it and stores into whichever table
// is current when its cursor is ready.
std::shared_ptr<Table> &currentTable()
{
    static std::shared_ptr<Table> table;
    return table;
}

bool isComplete(const std::shared_ptr<Table> &table)
{
    if (!table)
        return false;
    for (const std::optional<QCursor> &entry : *table) {
        if (!entry)
            return false;
    }
    return true;
}

// Cursors need a graphical application; a plain core application (a tool, a benchmark) has none.
QGuiApplication *guiApplication()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance());
}

void loadFrom(int index)
{
    if (index >= directions)
        return;
    // The cursor is created on a later turn of the event loop, so 180 cursors never hold up one
    // frame.
    QGuiApplication *app = guiApplication();
    QTimer::singleShot(0, app, [app, index] {
        if (std::shared_ptr<Table> &table = currentTable())
            (*table)[static_cast<std::size_t>(index)] = makeCursor(index, app->devicePixelRatio());
        loadFrom(index + 1);
    });
}

QPainterPath arrowPath()
{
    // A horizontal double-headed arrow centred on the origin, 22 logical pixels long.
    QPainterPath path;
    path.moveTo(-11, 0);
    path.lineTo(-5, -6);
    path.lineTo(-5, -2);
    path.lineTo(5, -2);
    path.lineTo(5, -6);
    path.lineTo(11, 0);
    path.lineTo(5, 6);
    path.lineTo(5, 2);
    path.lineTo(-5, 2);
    path.lineTo(-5, 6);
    path.closeSubpath();
    return path;
}

} // namespace

void initLoadResizesCursor()
{
    // Cursors belong to the interface thread: a controller made on a worker thread (a renderer of
    // label pages) has no view to show them in, and the table is the interface thread's alone.
    const QGuiApplication *app = guiApplication();
    if (!app || QThread::currentThread() != app->thread() || isComplete(currentTable()))
        return;
    currentTable() = std::make_shared<Table>(directions);
    loadFrom(0);
}

bool isLoaded()
{
    return isComplete(currentTable());
}

std::optional<QCursor> cursorAt(int index)
{
    const std::shared_ptr<Table> &table = currentTable();
    if (!table || index < 0 || index >= directions)
        return std::nullopt;
    return (*table)[static_cast<std::size_t>(index)];
}

int indexFor(int base, double angleDegrees)
{
    double index = std::fmod(base + angleDegrees, static_cast<double>(directions));
    if (index < 0)
        index += directions;
    return static_cast<int>(index) % directions;
}

QPixmap arrowPixmap(int degrees, double devicePixelRatio)
{
    const int pixels = static_cast<int>(std::lround(logicalSize * devicePixelRatio));
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(devicePixelRatio, devicePixelRatio);
    painter.translate(logicalSize / 2.0, logicalSize / 2.0);
    painter.rotate(degrees);
    painter.setPen(QPen(Qt::white, 1.5));
    painter.setBrush(Qt::black);
    painter.drawPath(arrowPath());
    painter.end();
    return pixmap;
}

QCursor makeCursor(int degrees, double devicePixelRatio)
{
    // The hot spot sits 2 logical pixels below the glyph's centre.
    const int hotX = static_cast<int>(std::lround(14 * devicePixelRatio));
    const int hotY = static_cast<int>(std::lround(16 * devicePixelRatio));
    return QCursor(arrowPixmap(degrees, devicePixelRatio), hotX, hotY);
}

} // namespace ResizeMouseCursor
