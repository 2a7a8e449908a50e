#pragma once
// Places the grid cells of a scene list: 4 columns 16 pixels apart, 32 pixels of space left and
// right, each cell x wide and x + 60 high with a square cover, x following the width it is given.

#include <QList>
#include <QWidget>

class SceneGridCell;

class SceneGridBox : public QWidget
{
    Q_OBJECT

public:
    static constexpr int columns = 4;
    static constexpr int gap = 16;
    static constexpr int side = 32;
    static constexpr int textHeight = 60;

    explicit SceneGridBox(QWidget *parent = nullptr);

    // The cell width for an area `width` pixels wide.
    static double cellWidth(double width);
    // Takes the cell over.
    void addCell(SceneGridCell *cell);
    const QList<SceneGridCell *> &cells() const { return _cells; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    QList<SceneGridCell *> _cells;
};
