#pragma once
// One template in a grid: its cover in a square area above, its title (with the cloud mark and the
// more button) and size below, and optionally its time; the whole cell is one tap.

#include "SceneCellInputs.h"

#include <QWidget>

class BWClick;
class SceneCover;

class SceneGridCell : public QWidget
{
    Q_OBJECT

public:
    // `coverHeight` is the height of the cover area, in logical pixels.
    SceneGridCell(SceneCellInputs inputs, double coverHeight, QWidget *parent = nullptr);

    BWClick *tapArea() const { return _tap; }
    SceneCover *cover() const { return _cover; }
    // The more button, when shown.
    QWidget *moreButton() const { return _more; }

private:
    BWClick *_tap = nullptr;
    SceneCover *_cover = nullptr;
    QWidget *_more = nullptr;
};
