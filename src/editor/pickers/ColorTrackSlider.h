#pragma once
// A slider of the colour picker along a painted track: every hue, or the current colour from
// transparent to opaque. Its thumb shows the current colour.

#include <QColor>
#include <QWidget>

class ColorTrackSlider : public QWidget
{
    Q_OBJECT

public:
    enum class Track { hue, alpha };

    explicit ColorTrackSlider(Track track, QWidget *parent = nullptr);

    // `position` 0 to 1 along the track; `color` fills the thumb and, opaque, ends the alpha track.
    void setState(double position, QColor color);
    double position() const { return _position; }
    // The track's extent inside the slider.
    QRectF trackRect() const;

signals:
    void moved(double position);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void moveTo(double x);

    Track _track;
    double _position = 0;
    QColor _color;
};
