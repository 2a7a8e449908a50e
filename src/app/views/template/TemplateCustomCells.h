/*
 * Declares the five rows and the drop-down button that the kind row uses twice. The rows work on a
 * TemplateCustomUtil that they are given and do not delete, so it has to outlive them. Clicks call
 * into it, and refresh() reads its state back into the widgets. The accessors lend out child
 * widgets, which stay owned by their Qt parents.
 */
#pragma once
// The rows of the new-template dialog's left column: the label name, the kind and specification
// choice, the size inputs, the shape choice and the background. Each row is built once and
// follows the controller when the page redraws (refresh).

#include <QAbstractButton>
#include <QWidget>

// The header handles these types through pointers only, so forward declarations are enough.
class BWButton;
class BWClick;
class BWTextField;
class QLabel;
class TemplateCustomFrame;
class TemplateCustomNumberInput;
class TemplateCustomUtil;

// A drop-down look: the text on one line, cut with an ellipsis, and a small arrow at the right.
class TemplateCustomDropButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit TemplateCustomDropButton(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    // Set by enterEvent() and leaveEvent(), read by paintEvent() to choose the fill.
    bool _hovered = false;
};

// Stores no util and has no refresh(): signals of the util's text and focus keep the cross and the
// frame's outline current.
class TemplateCustomTitleCell : public QWidget
{
    Q_OBJECT

public:
    explicit TemplateCustomTitleCell(TemplateCustomUtil *util, QWidget *parent = nullptr);
    BWTextField *textField() const { return _field; }
    BWButton *clearButton() const { return _clear; }

private:
    TemplateCustomFrame *_frame;
    BWTextField *_field;
    BWButton *_clear;
};

// The specification button is visible only while the util does not report a custom size.
class TemplateCustomTypeCell : public QWidget
{
    Q_OBJECT

public:
    explicit TemplateCustomTypeCell(TemplateCustomUtil *util, QWidget *parent = nullptr);
    void refresh();
    TemplateCustomDropButton *kindButton() const { return _kind; }
    TemplateCustomDropButton *sizeButton() const { return _size; }

private:
    TemplateCustomUtil *_util;
    TemplateCustomDropButton *_kind;
    TemplateCustomDropButton *_size;
};

// Shows width and height for a rectangle and one diameter for a circle. Unit and limits are fixed
// at construction.
class TemplateCustomSizeCell : public QWidget
{
    Q_OBJECT

public:
    explicit TemplateCustomSizeCell(TemplateCustomUtil *util, QWidget *parent = nullptr);
    void refresh();
    TemplateCustomNumberInput *widthInput() const { return _width; }
    TemplateCustomNumberInput *heightInput() const { return _height; }
    TemplateCustomNumberInput *diameterInput() const { return _diameter; }

private:
    TemplateCustomUtil *_util;
    TemplateCustomNumberInput *_width;
    TemplateCustomNumberInput *_height;
    TemplateCustomNumberInput *_diameter;
    // Empty widget shown beside the diameter, so that the single input does not stretch over the
    // whole row.
    QWidget *_spare;
};

class TemplateCustomShapeCell : public QWidget
{
    Q_OBJECT

public:
    explicit TemplateCustomShapeCell(TemplateCustomUtil *util, QWidget *parent = nullptr);
    void refresh();
    // 0 rectangle, 1 circle.
    BWClick *choice(int shape) const { return _choices[shape]; }

private:
    TemplateCustomUtil *_util;
    // Indexed by shape number, like _checks. choice() does not check its argument, which has to be
    // 0 or 1.
    BWClick *_choices[2];
    QLabel *_checks[2];
};

class TemplateCustomBgCell : public QWidget
{
    Q_OBJECT

public:
    explicit TemplateCustomBgCell(TemplateCustomUtil *util, QWidget *parent = nullptr);
    void refresh();
    BWClick *colorBox() const { return _color; }
    QLabel *colorText() const { return _colorText; }
    BWClick *addImageBox() const { return _addImage; }
    BWClick *imageBox() const { return _image; }
    // The label's text may be shortened; the full file name is in its tooltip.
    QLabel *imageName() const { return _imageName; }
    BWButton *deleteButton() const { return _delete; }

protected:
    // Paints the swatch and the dashed outline of the add box, and lets other events through.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TemplateCustomUtil *_util;
    BWClick *_color;
    QWidget *_swatch;
    QLabel *_colorText;
    // After refresh() either this box or _image is visible, depending on whether the util has a
    // background path.
    BWClick *_addImage;
    BWClick *_image;
    QLabel *_imageName;
    BWButton *_delete;
};
