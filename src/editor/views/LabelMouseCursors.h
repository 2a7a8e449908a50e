#pragma once
// The editor's picture cursors: one for each kind of node waiting to be placed, and the move cursor
// over a node. The pictures load on the event loop after construction; a cursor is unset until its
// picture has loaded (and stays unset when it cannot be read).

#include <QCursor>
#include <QObject>

#include <array>
#include <optional>

class LabelMouseCursors : public QObject
{
    Q_OBJECT

public:
    enum class Cursor { Barcode, Image, QrCode, Rectangle, Round, SerialNumber, Text, DateTime, Triangle, Line, Move };
    static constexpr int count = 11;

    // Starts loading every picture and returns at once. Without a graphical application nothing
    // loads.
    explicit LabelMouseCursors(QObject *parent = nullptr);

    std::optional<QCursor> cursor(Cursor which) const { return _cursors[static_cast<std::size_t>(which)]; }
    // Whether every picture has been tried, loaded or not.
    bool isLoaded() const { return _tried == count; }

private:
    void loadAssetMouse(Cursor which, const QString &name, int hotX = 63, int hotY = 63);

    std::array<std::optional<QCursor>, count> _cursors;
    int _tried = 0;
};
