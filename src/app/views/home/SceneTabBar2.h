#pragma once
// The child classifications of a library tab: a wrapping group of buttons, 16 pixels apart both
// ways, exactly one chosen (light blue with a border and text in the primary colour).

#include <QList>
#include <QPoint>
#include <QSize>
#include <QWidget>

#include <functional>

class BWButton;

class SceneTabBar2 : public QWidget
{
    Q_OBJECT

public:
    static constexpr int gap = 16;
    static constexpr QMargins margins{32, 15, 32, 15};

    SceneTabBar2(const QStringList &titles, int selected, std::function<void(int index)> onSelected,
                 QWidget *parent = nullptr);

    // Where items of these sizes go, left to right and wrapping, in a row `width` wide.
    static QList<QPoint> wrap(const QList<QSize> &items, int width);

    const QList<BWButton *> &buttons() const { return _buttons; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<QSize> itemSizes() const;

    QList<BWButton *> _buttons;
};
