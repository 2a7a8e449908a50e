#pragma once
// The white rounded box with a soft shadow in which centred and attached popups are shown; the
// content is cut to the box's corners.

#include <QImage>
#include <QRect>
#include <QWidget>

class BWDialogFrame : public QWidget
{
    Q_OBJECT

public:
    struct Look
    {
        double radius;
        double shadowBlur;
        double shadowSpread;
    };
    static constexpr QRgb shadowColor = 0x4C000000;
    static constexpr Look centred{8, 8, 0};
    static constexpr Look attached{4, 2, 1};

    BWDialogFrame(QWidget *content, Look look, QWidget *parent = nullptr);

    QWidget *content() const { return _content; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int margin() const;
    // The box (and its spread) without the shadow.
    void paintBox(QPainter &painter) const;
    // The frame's size in pixels at `ratio` pixels a logical pixel.
    QSize pixelSize(double ratio) const;
    // The box with its shadow blurred around it, at `ratio` pixels a logical pixel.
    QImage shadowedBox(double ratio) const;

    QWidget *_content;
    Look _look;
    // The shadowed box as last painted, and the box it was painted for.
    QImage _shadowed;
    QRect _shadowedBox;
};
