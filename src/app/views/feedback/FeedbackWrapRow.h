#pragma once
// Tiles of one size in rows that wrap at the available width, a fixed gap apart.

#include <QList>
#include <QWidget>

class FeedbackWrapRow : public QWidget
{
    Q_OBJECT

public:
    FeedbackWrapRow(QSize tile, int gap, QWidget *parent = nullptr);

    // The row takes the tile and places it after the others.
    void addTile(QWidget *tile);
    const QList<QWidget *> &tiles() const { return _tiles; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int perRow(int width) const;

    QSize _tile;
    int _gap;
    QList<QWidget *> _tiles;
};
