#pragma once
// One template in a list row: cover, title (with the cloud mark), size, optionally the time and the
// more button; the whole row is one tap.

#include "SceneCellInputs.h"

#include <QWidget>

class BWClick;
class SceneCover;

class SceneListCell : public QWidget
{
    Q_OBJECT

public:
    explicit SceneListCell(SceneCellInputs inputs, QWidget *parent = nullptr);

    BWClick *tapArea() const { return _tap; }
    SceneCover *cover() const { return _cover; }
    QWidget *moreButton() const { return _more; }

private:
    BWClick *_tap = nullptr;
    SceneCover *_cover = nullptr;
    QWidget *_more = nullptr;
};
