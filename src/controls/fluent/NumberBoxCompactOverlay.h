#pragma once
// The floating spin panel of a number box in compact mode: two chevrons in a rounded, raised panel
// beside the box's end, shown while the box has focus.

#include <QWidget>

#include <functional>

class NumberBoxCompactOverlay : public QWidget
{
    Q_OBJECT

public:
    static constexpr int width = 60;
    static constexpr int height = 100;

    NumberBoxCompactOverlay(std::function<void()> increment, std::function<void()> decrement, QWidget *parent);

    // Places the panel over the end of `box`: (w - 60, h / 2 - 50) in the box's coordinates.
    void follow(const QWidget *box);

protected:
    void paintEvent(QPaintEvent *event) override;
};
