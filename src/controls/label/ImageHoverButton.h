#pragma once
// The small image buttons of the editor's number fields: an asset image at a fixed size, a fill
// while the pointer is over it, and the image tinted one colour while disabled. They take no
// keyboard focus, so that a press leaves the focus in the field.

#include <QAbstractButton>
#include <QMargins>
#include <QPixmap>

struct ImageHoverButtonLook
{
    QString assetPath;
    QSize imageSize;
    QMargins insets;
    QColor hoverColor;
    QColor disabledTint;
    double radius = 0;
};

class ImageHoverButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit ImageHoverButton(ImageHoverButtonLook look, QWidget *parent = nullptr);

    bool hovered() const { return _hovered; }
    // The image as it is drawn now: the asset's own colours, or the tint while disabled.
    QImage shownImage() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    ImageHoverButtonLook _look;
    QPixmap _image;
    bool _hovered = false;
};
