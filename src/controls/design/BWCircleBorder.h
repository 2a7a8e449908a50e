#pragma once
// A rounded frame with a coloured ring around a view: avatars and logos.

#include <QWidget>

class BWCircleBorder : public QWidget
{
    Q_OBJECT

public:
    BWCircleBorder(QWidget *child, double borderWidth, double radius, const QColor &borderColor,
                   const QColor &backgroundColor, QWidget *parent = nullptr);

    QWidget *child() const { return _child; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *_child;
    double _borderWidth;
    double _radius;
    QColor _borderColor;
    QColor _backgroundColor;
};
