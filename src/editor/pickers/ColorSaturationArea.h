#pragma once
// The colour picker's square of saturation (left to right) and value (bottom to top) for one hue;
// pressing or dragging in it picks the point under the pointer.

#include <QWidget>

class ColorSaturationArea : public QWidget
{
    Q_OBJECT

public:
    explicit ColorSaturationArea(QWidget *parent = nullptr);

    // `hue` in degrees, `saturation` and `value` 0 to 1.
    void setHsv(double hue, double saturation, double value);

signals:
    void picked(double saturation, double value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void pickAt(QPointF position);

    double _hue = 0;
    double _saturation = 0;
    double _value = 0;
};
