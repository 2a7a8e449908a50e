#pragma once
// The tool row of the crop editor: reset, turn right and turn left on the left, the finish button
// on the right.

#include <QWidget>

#include <functional>

class BWButton;

class ImageEditMenuBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int clockwise = 0;
    static constexpr int counterClockwise = 1;

    ImageEditMenuBar(std::function<void(int direction)> onRotate, std::function<void()> onReset,
                     std::function<void()> onFinish, QWidget *parent = nullptr);

    BWButton *resetButton() const { return m_reset; }
    BWButton *rotateRightButton() const { return m_right; }
    BWButton *rotateLeftButton() const { return m_left; }
    BWButton *finishButton() const { return m_finish; }

private:
    BWButton *m_reset;
    BWButton *m_right;
    BWButton *m_left;
    BWButton *m_finish;
};
