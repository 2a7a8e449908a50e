/*
 * Draws an asset image as a button, with a rounded fill on hover and a single-colour tint while
 * disabled. The asset is loaded once at construction; each paint derives the shown image from it,
 * so enabling the button brings back the original colours.
 */
#include "ImageHoverButton.h"

#include "theme/AppTheme.h"

#include <QPainter>

ImageHoverButton::ImageHoverButton(ImageHoverButtonLook look, QWidget *parent)
    : QAbstractButton(parent)
    , _look(std::move(look))
    , _image(assetPixmap(_look.assetPath))
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

QSize ImageHoverButton::sizeHint() const
{
    return _look.imageSize.grownBy(_look.insets);
}

QImage ImageHoverButton::shownImage() const
{
    QImage image = _image.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (!isEnabled()) {
        QPainter tint(&image);
        // SourceIn keeps the image's own alpha and replaces its colour, so the tint follows the
        // shape instead of filling the rectangle. It works on a converted copy, leaving _image
        // untouched.
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(image.rect(), _look.disabledTint);
    }
    return image;
}

void ImageHoverButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The asset's pixel size may differ from imageSize, so it is scaled smoothly into the target.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (_hovered && isEnabled()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(_look.hoverColor);
        painter.drawRoundedRect(QRectF(rect()), _look.radius, _look.radius);
    }
    const QSize size = _look.imageSize;
    // The image keeps its set size and is centred when the button is larger than its hint; an odd
    // pixel left over goes to the right or bottom.
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    painter.drawImage(target, shownImage());
}

void ImageHoverButton::enterEvent(QEnterEvent *event)
{
    _hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ImageHoverButton::leaveEvent(QEvent *event)
{
    _hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}
