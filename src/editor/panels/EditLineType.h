#pragma once
// The line type row of the shape and line panels: the caption "Style" over a drop-down whose face
// shows the picture of the current type; its menu shows the five types' pictures in order.
// Choosing one calls the change callback with its index, also when it is the current one.

#include "LabelEnums.h"

#include <QWidget>

#include <functional>

class CustomDropdownButton;

class EditLineType : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize pictureSize{48, 16};

    EditLineType(int index, std::function<void(int index)> onChanged, QWidget *parent = nullptr);

    // The types in the order of their pictures, and an element's type as that index (solid when
    // the element has none).
    static const QList<LvLineType> &lineTypes();
    static int indexOf(std::optional<LvLineType> type);
    // The picture of the type at `index`.
    static QString picturePath(int index);

    // After a build.
    void setIndex(int index);
    int index() const { return _index; }
    CustomDropdownButton *dropdown() const { return _dropdown; }

private:
    void refresh();

    int _index;
    std::function<void(int)> _onChanged;
    CustomDropdownButton *_dropdown;
};
