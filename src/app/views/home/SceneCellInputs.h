#pragma once
// What a template list hands one cell of the list kit: the template's cover, texts and size, how
// the cell looks, and the actions a tap reports back to the list, which owns the data.

#include <QByteArray>
#include <QString>

#include <functional>

class QWidget;

// A template's cover: the stored picture (local lists), its address (cloud and scene lists), or
// neither; a missing or unreadable local file shows the error picture instead.
struct SceneCoverInput
{
    QByteArray bytes;
    QString address;
    bool fileError = false;
};

struct SceneCellInputs
{
    SceneCoverInput cover;
    QString title;
    QString time;
    // Millimetres.
    double width = 0;
    double height = 0;
    // A grey border while the cell's item menu is open, else a white one.
    bool highlighted = false;
    bool showMore = false;
    bool showTime = false;
    bool cloudMark = false;
    std::function<void()> onTap;
    // Given the more button, to which the list attaches the item menu.
    std::function<void(QWidget *more)> onMore;
};

struct SceneCheckCellInputs
{
    // Never an address: the print records keep their covers.
    SceneCoverInput cover;
    QString title;
    QString time;
    double width = 0;
    double height = 0;
    bool ticked = false;
    std::function<void()> onTap;
    std::function<void()> onTick;
    std::function<void()> onDelete;
};
