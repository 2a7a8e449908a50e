/*
 * Paints a white rounded box and its shadow behind the content widget, which the layout insets by
 * the shadow's margin. The picture is rendered into an image and reused by later paints until the
 * frame's pixel size, the device pixel ratio or the content's geometry changes. Rendering takes
 * two passes: the plain box first, then a graphics scene that adds the blur.
 */
#include "BWDialogFrame.h"

#include "design/BWBoxDecoration.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include <cmath>

BWDialogFrame::BWDialogFrame(QWidget *content, Look look, QWidget *parent)
    : QWidget(parent)
    , _content(content)
    , _look(look)
{
    auto *layout = new QVBoxLayout(this);
    // Room around the box for the shadow to fall into.
    const int m = margin();
    layout->setContentsMargins(m, m, m, m);
    layout->addWidget(content);
    clipToRoundedCorners(content, look.radius);
}

int BWDialogFrame::margin() const
{
    // A blur of 10 and a spread of 1.5 give 21.5, rounded up to 22 so that the margin is not too
    // small.
    return int(std::ceil(_look.shadowBlur * 2 + _look.shadowSpread));
}

void BWDialogFrame::paintBox(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF box = _content->geometry();
    if (_look.shadowSpread > 0) {
        const double s = _look.shadowSpread;
        painter.setBrush(QColor::fromRgba(shadowColor));
        // The radius grows with the spread, so that the band keeps the same width round the
        // corners.
        painter.drawRoundedRect(box.adjusted(-s, -s, s, s), _look.radius + s, _look.radius + s);
    }
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(box, _look.radius, _look.radius);
}

QSize BWDialogFrame::pixelSize(double ratio) const
{
    return {int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio))};
}

QImage BWDialogFrame::shadowedBox(double ratio) const
{
    const QSize pixels = pixelSize(ratio);
    QImage box(pixels, QImage::Format_ARGB32_Premultiplied);
    box.setDevicePixelRatio(ratio);
    box.fill(Qt::transparent);
    {
        // The painter has to end with this block, before the image is copied into a pixmap below.
        QPainter painter(&box);
        paintBox(painter);
    }
    // The toolkit's drop shadow, drawn once into an image: as an effect on the frame it blurred the
    // whole dialog again whenever anything in it repainted (a progress count, a caret).
    QGraphicsScene scene;
    QGraphicsPixmapItem *item = scene.addPixmap(QPixmap::fromImage(box));
    auto *shadow = new QGraphicsDropShadowEffect;
    shadow->setBlurRadius(_look.shadowBlur * 2);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor::fromRgba(shadowColor));
    // The scene owns the item and the item owns the effect, so both go when the scene does.
    item->setGraphicsEffect(shadow);
    QImage shadowed(pixels, QImage::Format_ARGB32_Premultiplied);
    shadowed.setDevicePixelRatio(ratio);
    shadowed.fill(Qt::transparent);
    QPainter painter(&shadowed);
    // Source and target are the same rectangle, so the scene is drawn unscaled and the box stays
    // exactly behind the content.
    const QRectF whole(QPointF(), size());
    scene.render(&painter, whole, whole);
    return shadowed;
}

void BWDialogFrame::paintEvent(QPaintEvent *)
{
    const double ratio = devicePixelRatioF();
    if (_shadowed.size() != pixelSize(ratio) || _shadowed.devicePixelRatio() != ratio
        || _shadowedBox != _content->geometry()) {
        _shadowed = shadowedBox(ratio);
        _shadowedBox = _content->geometry();
    }
    QPainter painter(this);
    painter.drawImage(QPointF(), _shadowed);
}
