#pragma once
// The zoom bar floating over the canvas: zoom out, the zoom as a whole percentage, zoom in, and
// fit. The buttons zoom about the label's centre on screen, so the label stays where it is; the
// percentage follows every zoom, from the keyboard and the wheel too.

#include <QPointer>
#include <QWidget>

class CorvanaController;
class QLabel;

class CanvasZoomBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr double zoomInFactor = 1.1;
    static constexpr double zoomOutFactor = 0.9;

    // The controller must outlive the bar.
    explicit CanvasZoomBar(CorvanaController &controller, QWidget *parent = nullptr);

    // The zoom as a whole percentage, halves away from zero: 1.2345 gives "123%", 0.125 "13%".
    static QString percentText(double scale);
    // Zooms by `factor` (within the canvas's limits) about the label's centre on screen.
    static void zoomAboutLabelCentre(CorvanaController &controller, double factor);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();

    CorvanaController &_controller;
    QLabel *_percent;
};
