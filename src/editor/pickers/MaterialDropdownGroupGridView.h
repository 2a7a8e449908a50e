#pragma once
// One page of the material and symbol picker: the pictures of one group in a grid of four square
// cells a row. The page asks for its pictures the first time it is shown and keeps them while other
// pages are shown, so a group is loaded at most once per opening of the picker.

#include "delegate/LabelMaterialGroup.h"

#include <QFuture>
#include <QList>
#include <QPointer>
#include <QScrollArea>

#include <functional>

class CorvanaController;
class MouseDragScroll;
class QGridLayout;

class MaterialDropdownGroupGridView : public QScrollArea
{
    Q_OBJECT

public:
    using ItemLoader = std::function<QFuture<QList<LabelMaterialGroupChild>>(
        CorvanaController &controller, const LabelMaterialGroup &group, int groupIndex)>;
    static constexpr int columns = 4;
    static constexpr int spacing = 8;
    static constexpr int padding = 12;

    MaterialDropdownGroupGridView(CorvanaController &controller, ItemLoader itemLoader, int groupIndex,
                                  LabelMaterialGroup group, QWidget *parent = nullptr);

    // Asks for the pictures unless it did already.
    void start();
    bool started() const { return _started; }

    int groupIndex() const { return _groupIndex; }
    const LabelMaterialGroup &group() const { return _group; }
    const QList<LabelMaterialGroupChild> &children() const { return _children; }
    // The cell of the picture at `index` in the loaded list; null while there is none.
    QWidget *cell(int index) const;
    MouseDragScroll *dragScroll() const { return _dragScroll; }

signals:
    // The picture at `index` of the loaded list was pressed.
    void childPressed(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setChildren(const QList<LabelMaterialGroupChild> &children);
    void sizeCells();

    QPointer<CorvanaController> _controller;
    ItemLoader _itemLoader;
    int _groupIndex;
    LabelMaterialGroup _group;
    bool _started = false;
    QList<LabelMaterialGroupChild> _children;
    QList<QWidget *> _cells;
    QWidget *_grid;
    QGridLayout *_layout;
    MouseDragScroll *_dragScroll;
};
