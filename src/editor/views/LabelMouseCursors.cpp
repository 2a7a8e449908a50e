#include "LabelMouseCursors.h"

#include "utils/CvUtils.h"

#include "theme/AppTheme.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QTimer>

LabelMouseCursors::LabelMouseCursors(QObject *parent)
    : QObject(parent)
{
    // Cursors need a graphical application; a plain core application (a tool, a benchmark) has none.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    loadAssetMouse(Cursor::Barcode, QStringLiteral("cursor_bar.png"));
    loadAssetMouse(Cursor::Image, QStringLiteral("cursor_image.png"));
    loadAssetMouse(Cursor::QrCode, QStringLiteral("cursor_qr.png"));
    loadAssetMouse(Cursor::Rectangle, QStringLiteral("cursor_rectangle.png"));
    loadAssetMouse(Cursor::Round, QStringLiteral("cursor_roundness.png"));
    loadAssetMouse(Cursor::SerialNumber, QStringLiteral("cursor_sequence.png"));
    loadAssetMouse(Cursor::Text, QStringLiteral("cursor_text.png"));
    loadAssetMouse(Cursor::DateTime, QStringLiteral("cursor_time.png"));
    loadAssetMouse(Cursor::Triangle, QStringLiteral("cursor_triangle.png"));
    loadAssetMouse(Cursor::Line, QStringLiteral("cursor_common.png"), 100, 100);
    loadAssetMouse(Cursor::Move, QStringLiteral("cursor_movement.png"), 100, 100);
}

void LabelMouseCursors::loadAssetMouse(Cursor which, const QString &name, int hotX, int hotY)
{
    // Read on a later turn of the event loop, so that opening a label never waits for the pictures.
    QTimer::singleShot(0, this, [this, which, name, hotX, hotY] {
        loadAssetResource();
        const QPixmap picture(CvUtils::imgPath(name));
        if (!picture.isNull())
            _cursors[static_cast<std::size_t>(which)] = QCursor(picture, hotX, hotY);
        ++_tried;
    });
}
