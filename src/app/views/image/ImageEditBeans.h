#pragma once
// What the crop editor and the image preview are given and what the crop editor hands back.

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

struct ImageEditBean
{
    static constexpr int circleShape = 1;

    int cropShape = 0;                 // circleShape: the round guide; any other value: a rectangle
    std::optional<double> aspectRatio; // width / height of the crop frame; none: free
    QString path;
    QByteArray bytes; // the picture as received, in any format the image readers know
};

// The cropped picture: PNG for a still picture, GIF for an animated one.
struct ImageEditInfo
{
    QByteArray bytes;
};
Q_DECLARE_METATYPE(ImageEditInfo)

struct ImagePreviewBean
{
    int index = 0;
    // Each a web address or a local path (QString), or a picture's bytes (QByteArray).
    QList<QVariant> images;
};
