#pragma once
// An open arc that goes round while it is shown: the spinner of the loading overlay and the small
// ring beside a row whose work is running.

#include <QColor>
#include <QTimer>
#include <QWidget>

class BWProgressRing : public QWidget
{
    Q_OBJECT

public:
    BWProgressRing(int size, QColor color, double stroke, QWidget *parent = nullptr);

    bool turning() const { return _timer.isActive(); }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _color;
    double _stroke;
    QTimer _timer;
    int _angle = 0;
};
