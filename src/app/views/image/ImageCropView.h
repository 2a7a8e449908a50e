#pragma once
// The crop and rotate view of the crop editor: the picture, upright by its orientation tag, fitted
// inside the view 10 px from its edges, under a crop frame that starts as the whole picture (or
// the largest frame of the given aspect ratio). Corners and edges of the frame are dragged, the
// frame is moved by dragging inside it, the wheel zooms up to 8 times and a drag outside the
// frame moves a zoomed picture. The area outside the frame is dimmed, outside the inscribed
// circle with the round guide.

#include "ImageCropData.h"
#include "ImageCropLayerPainter.h"

#include <QImage>
#include <QTransform>
#include <QWidget>

#include <memory>
#include <optional>

class ImageCropView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int inset = 10;
    static constexpr double maxZoom = 8.0;

    ImageCropView(const QByteArray &bytes, std::optional<double> aspectRatio, bool circleGuide,
                  QWidget *parent = nullptr);

    const ImageCropLayerPainter &layerPainter() const { return *m_layer; }
    bool hasPicture() const { return !m_picture.isNull(); }
    // The upright picture's size before any turn.
    QSize pictureSize() const { return m_picture.size(); }
    // The frame in the upright picture's pixels, before the turn.
    QRectF cropRect() const { return m_crop; }
    int rotateAngle() const { return m_turns * 90; }
    double zoom() const { return m_zoom; }
    // The frame as shown, in the view's coordinates.
    QRectF shownFrame() const;
    QRectF shownPicture() const;
    ImageCropState state() const;

    // A quarter turn of the picture, with the frame on it.
    void rotate(bool clockwise);
    // Frame, zoom, position and turn as at the start.
    void reset();
    // Sets the frame in the view's coordinates, held inside the picture and to the aspect ratio.
    void setShownFrame(const QRectF &frame);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    enum Edge { left = 1, top = 2, right = 4, bottom = 8, move = 16, pan = 32 };

    // Upright picture pixels to view coordinates.
    QTransform pictureToView() const;
    QRectF startFrame() const;
    int edgesAt(QPointF point) const;
    QRectF withRatio(QRectF frame, int edges) const;

    QImage m_picture;
    std::optional<double> m_ratio;
    std::unique_ptr<ImageCropLayerPainter> m_layer;
    QByteArray m_bytes;
    QRectF m_crop;
    int m_turns = 0;
    double m_zoom = 1.0;
    QPointF m_pan;
    // The drag in progress.
    int m_dragEdges = 0;
    QPointF m_dragStart;
    QRectF m_frameAtStart;
    QPointF m_panAtStart;
};
