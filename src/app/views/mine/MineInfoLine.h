#pragma once
// The light grey rule between the profile's rows and columns, one pixel thick.

#include <QWidget>

class MineInfoLine : public QWidget
{
    Q_OBJECT

public:
    explicit MineInfoLine(Qt::Orientation orientation = Qt::Horizontal, QWidget *parent = nullptr);
};
