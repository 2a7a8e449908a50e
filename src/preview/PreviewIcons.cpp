/*
 * Loads a picture and sets its pixel ratio so that its width spans `side`.
 */
#include "PreviewIcons.h"

#include "theme/AppTheme.h"

QPixmap previewIcon(const QString &name, int side)
{
    QPixmap picture = assetPixmap(mipmap(name));
    if (picture.isNull())
        return picture;
    // 32 pixels at side 16 give a ratio of 2.
    picture.setDevicePixelRatio(double(picture.width()) / side);
    return picture;
}
