#pragma once
// The label's picture in a preview's right column: fitted into the bar inside a margin (shrunk
// when larger, never enlarged), then scaled about its centre by the zoom and clipped to the bar.

#include <QByteArray>
#include <QImage>
#include <QWidget>

class PreviewImageBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int margin = 10;

    explicit PreviewImageBar(QWidget *parent = nullptr);

    // PNG (or any readable image) bytes; empty bytes show nothing. The bytes are decoded only when
    // they differ from the ones shown.
    void setValues(const QByteArray &image, double zoom);

    const QImage &image() const { return _image; }
    double zoom() const { return _zoom; }
    // Where the picture is drawn, in the bar's coordinates; empty without a picture.
    QRectF imageRect() const;
    // The picture's place in a bar of `size`: fitted inside the margin, never enlarged, then scaled
    // about the centre by `zoom`.
    static QRectF placeImage(QSizeF image, QSizeF bar, double zoom);
    // The room a bar of `size` has for the picture: its area inside the margin.
    static QSizeF room(QSizeF bar);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QByteArray _bytes;
    QImage _image;
    double _zoom = 1.0;
};
