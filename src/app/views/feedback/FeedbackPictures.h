#pragma once
// The pictures of a feedback or a reply: picked from disk with a size cap, and uploaded one after
// the other before the text that names them is sent.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

namespace FeedbackPictures {

// A picture is sent as the file's bytes, unchanged; larger files are refused before they are read.
inline constexpr qint64 maxBytes = 10 * 1024 * 1024;

// Asks the user for a picture and hands over its bytes; a cancelled choice hands over nothing, and
// so, told by a toast, does a file over the cap or one that cannot be read as a picture.
void pick(const QObject *context, std::function<void(QByteArray)> done);

// Uploads the pictures in their order, each under the current time in milliseconds, and hands
// over their addresses; nothing at the first failed upload (the uploads before it stay stored).
void upload(const QList<QByteArray> &pictures, const QObject *context,
            std::function<void(std::optional<QStringList>)> done);

} // namespace FeedbackPictures
