#pragma once
// A picture file the user picked (an image element, a label background, an avatar), read as
// template files are read: a regular file only, opened without waiting (a named pipe never holds
// the program), at most a given number of bytes, then decoded as the image element decodes.

#include <QByteArray>
#include <QSize>
#include <QString>

#include <optional>

struct PickedPicture
{
    QString path;
    QByteArray bytes;
    QSize pixels;

    // Nothing when the pick was cancelled; nothing with a toast when the file is larger than
    // `maxBytes` (`tooLargeKey`, the text's translation key) or is no picture the label can show.
    static std::optional<PickedPicture> read(const std::optional<QString> &path, qint64 maxBytes,
                                             const char *tooLargeKey = "failure_image");
};
