#pragma once
// The strip behind the main window's tabs: a press on it moves the window with the pointer (the
// window system moves it, as it would its own title bar), a double click maximises the window.

#include <QWidget>

class TitleBarMoveButton : public QWidget
{
    Q_OBJECT

public:
    static constexpr int height = 40;

    explicit TitleBarMoveButton(QWidget *parent = nullptr);

    // Also reached by presses on the empty part of the tab strip above it.
    void press(QMouseEvent *event);
    void doubleClick(QMouseEvent *event);

protected:
    void mousePressEvent(QMouseEvent *event) override { press(event); }
    void mouseDoubleClickEvent(QMouseEvent *event) override { doubleClick(event); }
    void paintEvent(QPaintEvent *event) override;
};
