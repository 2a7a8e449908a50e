#pragma once
// The grid or list switch of the pages' search bars: two halves in a rounded light grey box, the
// chosen one on white.

#include <QWidget>

#include <functional>

class BWClick;

class SceneNavSwitch : public QWidget
{
    Q_OBJECT

public:
    SceneNavSwitch(bool grid, std::function<void(bool grid)> onSwitch, QWidget *parent = nullptr);

    BWClick *gridHalf() const { return _grid; }
    BWClick *listHalf() const { return _list; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    BWClick *_grid;
    BWClick *_list;
};
