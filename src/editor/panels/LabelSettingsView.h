#pragma once
// The property panel of the label itself, shown while no element kind is selected: its size (a
// specification the host offers, or a custom size), its shape, its size in the unit the user reads
// lengths in, the columns of the roll and the gap between them, and its background colour and picture. Every
// change is written into the controller at once and reported to the host with
// templateSettingsChange; none takes an undo entry (the history holds elements only).

#include "EditBaseView.h"
#include "panels/LabelSpecification.h"

#include "fluent/NumberText.h"

#include <QPointer>

#include <functional>
#include <utility>

class CustomFlyoutTargetBuilder;
class EditOptions;
class LabelButton;
class LabelDropdownButton;
class LabelNumberBox;
class LabelRadioButton;
class QHBoxLayout;
class QLabel;
struct LabelNumberBoxOptions;

class LabelSettingsView : public EditBaseView<CvBaseAdapter, LabelCanvasNode>
{
    Q_OBJECT

public:
    // Millimetres.
    static constexpr double minSize = 10;
    static constexpr double maxSize = 190;
    static constexpr int maxColumns = 10;
    static constexpr double maxColumnSpacing = 10;
    static constexpr int sizePrecision = 2;
    static constexpr int rowGap = 18;
    static constexpr int buttonGap = 10;

    explicit LabelSettingsView(QWidget *parent = nullptr);

protected:
    std::optional<QString> title() const override;
    void buildChildren(QVBoxLayout &rows) override;
    void refreshChildren() override;

private:
    using OnValue = std::function<void(NumberValue)>;
    using OnLeave = std::function<NumberValue(NumberValue)>;

    void report();
    QSizeF labelMillimetres() const;

    QWidget *buildSizeRows();
    QWidget *buildShapeRow();
    LabelNumberBox *numberBox(const QString &name, NumberKind kind, int precision, const QString &unit);
    int gapPrecision() const;
    // A size box's value in millimetres; `current` while the box still shows the label's side.
    double sizeMillimetres(double value, double current) const;
    QWidget *buildBackgroundRow();
    QWidget *buildColourButton();
    QWidget *buildImageButton();
    // A filled, outlined button the size of a field.
    static LabelButton *fieldButton(std::function<void()> onPressed);
    // `button` with `face` over it, and `endButton`, when given, over its right end.
    static QWidget *overlaid(LabelButton *button, QWidget *face, QWidget *endButton = nullptr);

    void chooseSizeKind(int kind);
    void chooseSpecification(int index);
    void chooseShape(bool circular);
    // A size box's live value: a new side (width, height, or both for the diameter).
    void resizeTo(NumberValue value, Qt::Orientations sides);
    NumberValue leaveSize(NumberValue value, Qt::Orientations sides);
    void openColourPicker();
    void pickBackgroundImage();
    void removeBackgroundImage();

    void showBox(LabelNumberBox *box, NumberKind kind, int precision, double value, double min, double max,
                 const QString &unit, OnValue onChange, OnLeave onLeave);
    void refreshBackground();
    // The callbacks of a box over a setting of the roll: each applied value is set at once; leaving
    // the box reports, and an emptied box shows `current` again.
    std::pair<OnValue, OnLeave> settingWrites(std::function<double()> current, std::function<void(double)> set);

    // Of the last build: the current list and the entry the label follows.
    QList<LabelTemplateShapeEntity> _list;
    std::optional<LabelTemplateShapeEntity> _matched;

    QPointer<LabelDropdownButton> _sizeKind;
    QPointer<QWidget> _specificationRow;
    QPointer<LabelDropdownButton> _specification;
    QPointer<LabelRadioButton> _rectangle;
    QPointer<LabelRadioButton> _circle;
    QPointer<EditOptions> _diameterRow;
    QPointer<EditOptions> _widthRow;
    QPointer<EditOptions> _heightRow;
    QPointer<EditOptions> _gapRow;
    QPointer<LabelNumberBox> _diameter;
    QPointer<LabelNumberBox> _width;
    QPointer<LabelNumberBox> _height;
    QPointer<LabelNumberBox> _columns;
    QPointer<LabelNumberBox> _gap;
    QPointer<CustomFlyoutTargetBuilder> _colourAnchor;
    QPointer<QWidget> _swatch;
    QPointer<QLabel> _hex;
    QPointer<LabelButton> _imageButton;
    QPointer<QWidget> _addImage;
    QHBoxLayout *_imageFace = nullptr;
    QPointer<QWidget> _imagePath;
    QPointer<LabelButton> _removeImage;
};
