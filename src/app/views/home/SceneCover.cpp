/*
 * Settles in the constructor what a cover shows: a file error comes before stored bytes, bytes
 * before an address, and without any of them only the box is left. The first two become a pixmap
 * that paintEvent() draws over the box. An address gets a child image view instead, and the pixmap
 * stays null.
 */
#include "SceneCover.h"

#include "design/BWBoxDecoration.h"
#include "design/BWNetworkImage.h"
#include "design/ContainedPicture.h"
#include "theme/AppTheme.h"

#include <QImage>
#include <QPainter>
#include <QVBoxLayout>

namespace {
const QColor coverFill = QColor::fromRgba(0xFFF5F6F7);
} // namespace

SceneCover::SceneCover(const SceneCoverInput &cover, double radius, double padding, QWidget *parent)
    : QWidget(parent)
    , _radius(radius)
    , _padding(padding)
{
    if (cover.fileError) {
        _shown = Shown::errorImage;
        _picture = assetPixmap(imageErrorPlaceholder());
    } else if (!cover.bytes.isEmpty()) {
        _shown = Shown::picture;
        // Bytes that do not decode give a null pixmap, which paintEvent() skips, leaving the bare
        // box.
        _picture = QPixmap::fromImage(QImage::fromData(cover.bytes));
    } else if (!cover.address.isEmpty()) {
        _shown = Shown::address;
        auto *layout = new QVBoxLayout(this);
        // Layout margins are whole pixels, so the padding is rounded here, while paintEvent() uses
        // it exactly.
        layout->setContentsMargins(qRound(padding), qRound(padding), qRound(padding), qRound(padding));
        // Without an error picture the placeholder stays when the address cannot be loaded.
        _network = new BWNetworkImage(
            {.url = cover.address, .placeholder = assetPixmap(imagePlaceholder()), .fit = PictureFit::scaleDown}, this);
        layout->addWidget(_network);
    }
    // The rounded box painted below does not bound a child widget, hence the clip on the whole
    // cover.
    clipToRoundedCorners(this, radius);
}

void SceneCover::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    BWBoxDecoration{coverFill, Qt::transparent, 0, _radius}.paint(painter, rect());
    if (!_picture.isNull()) {
        // A 50 by 50 cover with padding 2 leaves 46 by 46: a 92 by 46 picture shrinks to 46 by 23,
        // a 30 by 20 one keeps its size.
        const QRectF box = QRectF(rect()).adjusted(_padding, _padding, -_padding, -_padding);
        paintContained(painter, _picture, box, Qt::AlignCenter, PictureFit::scaleDown);
    }
}
