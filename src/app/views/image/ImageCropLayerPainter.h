#pragma once
// What the crop view draws over the picture: the dimmed area outside the frame, the frame's guide
// lines while the pointer is down and its corner marks. The round guide of the avatar crop
// replaces the first two (ImageEditCircleCropLayerPainter).

#include <QColor>
#include <QRectF>

class QPainter;

class ImageCropLayerPainter
{
public:
    static constexpr QRgb markColor = 0xFF3370FF;
    static constexpr double markLength = 30;
    static constexpr double markThickness = 5;
    static constexpr QRgb maskColor = 0x66000000; // black at 40 %

    virtual ~ImageCropLayerPainter() = default;

    void paint(QPainter &painter, const QRectF &view, const QRectF &frame, bool pointerDown) const;

    virtual void paintMask(QPainter &painter, const QRectF &view, const QRectF &frame) const;
    virtual void paintLines(QPainter &painter, const QRectF &frame, bool pointerDown) const;
    void paintCorners(QPainter &painter, const QRectF &frame) const;

protected:
    static void drawThirds(QPainter &painter, const QRectF &frame);
};

class ImageEditCircleCropLayerPainter : public ImageCropLayerPainter
{
public:
    // Only the circle inscribed in the frame shows the picture undimmed.
    void paintMask(QPainter &painter, const QRectF &view, const QRectF &frame) const override;
    // The guide lines, cut to that circle, while the pointer is down.
    void paintLines(QPainter &painter, const QRectF &frame, bool pointerDown) const override;
};
