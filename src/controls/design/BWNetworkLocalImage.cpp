/*
 * Picks one source at construction: a picture it decodes and paints itself, or an inner network
 * image that fills it and supplies the size hint.
 */
#include "BWNetworkLocalImage.h"

#include "BWNetworkImage.h"
#include "ContainedPicture.h"
#include "WebAddress.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>

BWNetworkLocalImage::BWNetworkLocalImage(const QString &path, const QByteArray &bytes, BWPathOrigin origin,
                                         QWidget *parent)
    : QWidget(parent)
{
    // Bytes win over the path, which is not tried even when they fail to decode.
    if (!bytes.isEmpty()) {
        _picture = QPixmap::fromImage(QImage::fromData(bytes));
    } else if (isLocal(path)) {
        // The origin is tested first, so a path that is not vouched for does not even reach the
        // file check.
        if (origin == BWPathOrigin::userOrApplication && QFileInfo(path).isFile())
            _picture = QPixmap::fromImage(QImage(path));
    } else if (!path.isEmpty()) {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        _network = new BWNetworkImage(BWNetworkImageOptions{path, {}, {}, {}, {}, Qt::AlignCenter}, this);
        layout->addWidget(_network);
    }
}

bool BWNetworkLocalImage::isLocal(const QString &path)
{
    return !path.isEmpty() && !WebAddress::isWebAddress(path);
}

QSize BWNetworkLocalImage::sizeHint() const
{
    if (_network)
        return _network->sizeHint();
    // With no picture this is 0 by 0.
    return _picture.deviceIndependentSize().toSize();
}

void BWNetworkLocalImage::paintEvent(QPaintEvent *)
{
    if (_picture.isNull())
        return;
    QPainter painter(this);
    paintContained(painter, _picture, rect(), Qt::AlignCenter);
}
