#pragma once
// The inputs of the new-template dialog, top to bottom: name, kind and specification, size,
// shape, columns with their gap, background, and the main button.

#include <QWidget>

class BWButton;
class TemplateCustomBgCell;
class TemplateCustomNumberInput;
class TemplateCustomShapeCell;
class TemplateCustomSizeCell;
class TemplateCustomTitleCell;
class TemplateCustomTypeCell;
class TemplateCustomUtil;

class TemplateCustomLeftBar : public QWidget
{
    Q_OBJECT

public:
    // `editing`: the settings of an open label, confirmed with "Sure" rather than "Create".
    TemplateCustomLeftBar(TemplateCustomUtil *util, bool editing, QWidget *parent = nullptr);

    // Follows the controller after a change.
    void refresh();

    TemplateCustomTitleCell *titleCell() const { return _title; }
    TemplateCustomTypeCell *typeCell() const { return _type; }
    TemplateCustomSizeCell *sizeCell() const { return _size; }
    TemplateCustomShapeCell *shapeCell() const { return _shape; }
    TemplateCustomNumberInput *columnsInput() const { return _columns; }
    TemplateCustomNumberInput *gapInput() const { return _gap; }
    TemplateCustomBgCell *bgCell() const { return _bg; }
    BWButton *sendButton() const { return _send; }

private:
    TemplateCustomUtil *_util;
    TemplateCustomTitleCell *_title;
    TemplateCustomTypeCell *_type;
    TemplateCustomSizeCell *_size;
    TemplateCustomShapeCell *_shape;
    TemplateCustomNumberInput *_columns;
    TemplateCustomNumberInput *_gap;
    QWidget *_gapSpare;
    TemplateCustomBgCell *_bg;
    BWButton *_send;
};
