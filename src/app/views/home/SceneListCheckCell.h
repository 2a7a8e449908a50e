#pragma once
// One print record in a list row: a tick box, cover, title, size, time and a delete button; the
// whole row is one tap, and the tick box and the delete button run only their own actions.

#include "SceneCellInputs.h"

#include <QWidget>

class BWButton;
class BWClick;
class SceneCover;

class SceneListCheckCell : public QWidget
{
    Q_OBJECT

public:
    explicit SceneListCheckCell(SceneCheckCellInputs inputs, QWidget *parent = nullptr);

    BWClick *tapArea() const { return _tap; }
    BWButton *tickBox() const { return _tick; }
    QWidget *deleteButton() const { return _delete; }
    SceneCover *cover() const { return _cover; }

private:
    BWClick *_tap = nullptr;
    BWButton *_tick = nullptr;
    QWidget *_delete = nullptr;
    SceneCover *_cover = nullptr;
};
