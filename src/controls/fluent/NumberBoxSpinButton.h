#pragma once
// The chevron buttons of the number box: up or down, a hover fill, and no keyboard focus, so that
// pressing one never takes the focus away from the text.

#include <QAbstractButton>

class NumberBoxSpinButton : public QAbstractButton
{
    Q_OBJECT

public:
    enum class Direction { up, down };

    NumberBoxSpinButton(Direction direction, int iconSize, QSize size, QWidget *parent = nullptr);

    Direction direction() const { return _direction; }
    QSize sizeHint() const override { return _size; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    Direction _direction;
    int _iconSize;
    QSize _size;
    bool _hovered = false;
};
