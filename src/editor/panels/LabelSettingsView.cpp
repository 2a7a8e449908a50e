/*
 * Shows the label's size, shape, columns and background, writes changes to the controller and
 * tells the host through templateSettingsChange. buildChildren creates the widgets with bare
 * number boxes; refreshChildren must follow it and gives the boxes their values, limits and
 * callbacks. Lengths are worked out in millimetres and converted to the user's unit for display. A
 * change in a number box reaches the label at once, while the host is told when the box is left.
 * Changing a size or the background clears the template shape id, and without one the label counts
 * as custom.
 */
#include "LabelSettingsView.h"

#include "EditLabelTitle.h"
#include "EditOptions.h"
#include "LabelLocalizationsDelegate.h"
#include "components/LabelButton.h"
#include "config/CorvanaTheme.h"
#include "delegate/CorvanaButtonDelegate.h"
#include "image/LvImage.h"
#include "pickers/LabelColorPicker.h"
#include "state/CorvanaController.h"
#include "utils/CvUtils.h"

#include "WhenAnswered.h"
#include "custom/CustomFlyoutTargetBuilder.h"
#include "custom/CustomTextHint.h"
#include "label/LabelDropdownButton.h"
#include "label/LabelNumberBox.h"
#include "label/LabelRadioButton.h"
#include "theme/AppTheme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {

using LabelSpecification::SizeKind;

constexpr int swatchSize = 14;
constexpr int smallIconSize = 16;
constexpr int specificationGap = 8;
constexpr int radioGap = 32;
// Together with removeInset this sets the room refreshBackground keeps for the delete button: 6 +
// 20 + 4 = 30 pixels at the right end of a picture's path.
constexpr int removeButtonSide = 20;
constexpr int removeInset = 6;
constexpr int pickerArrowSide = 10;

// One line whose start gives way to an ellipsis, so that the end of a long path stays in view.
class StartElidedText : public QWidget
{
public:
    explicit StartElidedText(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        // Ignored keeps a long path from widening the panel: the layout gives this widget what
        // width is left over.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void setText(const QString &text)
    {
        if (text == _text)
            return;
        _text = text;
        setToolTip(text);
        // The size hint depends on the text, so the layout has to be told as well as the painter.
        updateGeometry();
        update();
    }

    // The whole text; given less room, the start gives way.
    QSize sizeHint() const override { return {fontMetrics().horizontalAdvance(_text), fontMetrics().height()}; }
    QSize minimumSizeHint() const override { return {0, fontMetrics().height()}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        // The text is shortened anew from the current width at each paint, so a resize needs no
        // handling of its own and _text stays whole.
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(_text, Qt::ElideLeft, width()));
    }

private:
    QString _text;
};

// The small square that shows the background colour on the colour button. It lets presses through
// to the button beneath and is opaque white until refreshBackground sets the label's colour.
class Swatch : public QWidget
{
public:
    explicit Swatch(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setFixedSize(swatchSize, swatchSize);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void setColor(QRgb color)
    {
        _color = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The pen is one pixel wide and the rectangle lies half a pixel in, so the outline covers
        // the outermost pixels without being cut.
        painter.setPen(QPen(QColor::fromRgba(CorvanaTheme::constant().borderColor.rgba()), 1));
        painter.setBrush(QColor::fromRgba(_color));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    }

private:
    QRgb _color = 0xFFFFFFFF;
};

// Fits the pixmap into a square of the given side without distorting it: one of 32 by 16 becomes
// 16 by 8 in a label of 16 by 16.
QLabel *picture(const QPixmap &pixmap, QWidget *parent, int side = smallIconSize)
{
    auto *view = new QLabel(parent);
    view->setFixedSize(side, side);
    view->setPixmap(pixmap.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    return view;
}

QPixmap editorPicture(const QString &name)
{
    loadAssetResource();
    return QPixmap(CvUtils::imgPath(name));
}

// A row's note between the language's parentheses.
QString note(const QString &text)
{
    // The translation must contain %1: arg puts the text there, and without that marker the note
    // would appear without its text.
    return vlTr(QStringLiteral("label_note")).arg(text);
}

// "up to 190 mm": a length limit of the label in the unit the user reads lengths in.
QString lengthLimitNote(double mm, const CorvanaController &controller)
{
    return note(vlTr(QStringLiteral("label_size_max")).arg(LengthUnits::written(mm, controller.lengthUnit())));
}

// A captioned row `rowGap` below the one above it (none above the first). Its caption wraps: a
// note longer than the column goes on to a second line instead of widening the panel.
EditOptions *captionRow(const QString &captionKey, const QString &noteText, QWidget *control, bool first = false)
{
    // The gap above is part of the row, so a row that refreshChildren hides leaves no empty space.
    // For the same reason buildChildren sets the layout's own spacing to 0.
    auto *row = new EditOptions(vlTr(captionKey), noteText, control,
                                QMargins(0, first ? 0 : LabelSettingsView::rowGap, 0, 0));
    row->title()->hint()->setWordWrap(true);
    // Across the full width, so that the wrapped caption gets the height of its lines.
    row->layout()->setAlignment(row->title(), Qt::Alignment());
    return row;
}

// Reports once the picture's bytes are loaded for drawing: at once when they already are.
void reportWhenLoaded(CorvanaController &controller)
{
    const std::shared_ptr<LvImage> image = controller.backgroundImage();
    if (!image)
        return;
    // The bytes may arrive after the editor has been destroyed, so the callback checks a QPointer
    // instead of keeping a plain reference. No panel is captured either, so the answer is handled
    // even if the panel is gone.
    const QPointer<CorvanaController> editor(&controller);
    const auto loaded = [editor](const QByteArray &) {
        if (!editor)
            return;
        // The id goes first, so that the listeners and then the host find a label that no longer
        // follows a specification.
        editor->setTemplateShapeId(std::nullopt);
        editor->notifyListeners();
        if (CorvanaButtonDelegate *host = editor->buttonDelegate())
            host->templateSettingsChange(*editor);
    };
    if (image->loadedBytes())
        loaded(*image->loadedBytes());
    else
        image->imageBytesLoadComponent(loaded);
}

} // namespace

LabelSettingsView::LabelSettingsView(QWidget *parent)
    : EditBaseView(parent)
{
    setObjectName(QStringLiteral("LabelSettingsView"));
}

std::optional<QString> LabelSettingsView::title() const
{
    return vlTr(QStringLiteral("tbar_label_set"));
}

void LabelSettingsView::report()
{
    if (CorvanaButtonDelegate *host = controller().buttonDelegate())
        host->templateSettingsChange(controller());
}

// Both the boxes' values and the comparison in resizeTo start from this, so the two work on the
// same figures.
QSizeF LabelSettingsView::labelMillimetres() const
{
    const QSizeF size = controller().labelSize();
    return QSizeF(CvUtils::toMM(size.width(), controller()), CvUtils::toMM(size.height(), controller()));
}

void LabelSettingsView::buildChildren(QVBoxLayout &rows)
{
    rows.setSpacing(0);
    rows.addWidget(buildSizeRows());
    rows.addWidget(buildShapeRow());

    // The length boxes and their notes take the unit at every build: the user may choose another.
    _diameter = numberBox(QStringLiteral("diameterBox"), NumberKind::real, sizePrecision, QString());
    _width = numberBox(QStringLiteral("widthBox"), NumberKind::real, sizePrecision, QString());
    _height = numberBox(QStringLiteral("heightBox"), NumberKind::real, sizePrecision, QString());
    _diameterRow = captionRow(QStringLiteral("label_diameter"), QString(), _diameter);
    _widthRow = captionRow(QStringLiteral("label_width"), QString(), _width);
    _heightRow = captionRow(QStringLiteral("label_height"), QString(), _height);
    // All three are placed here; refreshChildren then shows either the diameter or the width and
    // height.
    for (QWidget *row : {_diameterRow.data(), _widthRow.data(), _heightRow.data()})
        rows.addWidget(row);

    _columns = numberBox(QStringLiteral("columnsBox"), NumberKind::whole, 0, QString());
    rows.addWidget(captionRow(QStringLiteral("label_column"),
                              note(vlTr(QStringLiteral("label_column_max")).arg(maxColumns)), _columns));
    _gap = numberBox(QStringLiteral("columnGapBox"), NumberKind::real, gapPrecision(), QString());
    _gapRow = captionRow(QStringLiteral("label_column_space"), QString(), _gap);
    rows.addWidget(_gapRow);
    rows.addWidget(buildBackgroundRow());
}

QWidget *LabelSettingsView::buildSizeRows()
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    LabelDropdownButtonOptions kinds;
    // The position in this list is cast to SizeKind in chooseSizeKind, and refreshChildren turns
    // the kind back into a position, so the texts must follow the enum's order. refreshChildren
    // sets the same texts again and has to change with them.
    kinds.texts = QStringList{vlTr(QStringLiteral("label_rectangle")), vlTr(QStringLiteral("label_circular")),
                              vlTr(QStringLiteral("label_custom"))};
    kinds.textStyle = contentStyle();
    kinds.onSelected = [this](int kind) { chooseSizeKind(kind); };
    _sizeKind = new LabelDropdownButton(kinds);
    _sizeKind->setObjectName(QStringLiteral("sizeKindDropdown"));
    _sizeKind->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(captionRow(QStringLiteral("label_size"), QString(), _sizeKind, true));

    _specificationRow = new QWidget;
    auto *specificationLayout = new QVBoxLayout(_specificationRow);
    specificationLayout->setContentsMargins(0, specificationGap, 0, 0);
    LabelDropdownButtonOptions entries;
    entries.textStyle = contentStyle();
    entries.onSelected = [this](int index) { chooseSpecification(index); };
    _specification = new LabelDropdownButton(entries, _specificationRow);
    _specification->setObjectName(QStringLiteral("specificationDropdown"));
    specificationLayout->addWidget(_specification);
    layout->addWidget(_specificationRow);
    return column;
}

QWidget *LabelSettingsView::buildShapeRow()
{
    auto *radios = new QWidget;
    auto *layout = new QHBoxLayout(radios);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(radioGap);
    _rectangle = new LabelRadioButton({.onChanged =
                                           [this](bool chosen) {
                                               // A radio that reports being switched off is
                                               // ignored, so a change of shape is handled once, by
                                               // the radio that was chosen.
                                               if (chosen)
                                                   chooseShape(false);
                                           },
                                       .text = vlTr(QStringLiteral("label_rectangle")),
                                       .textStyle = contentStyle()},
                                      radios);
    _rectangle->setObjectName(QStringLiteral("rectangleRadio"));
    _circle = new LabelRadioButton({.onChanged =
                                        [this](bool chosen) {
                                            if (chosen)
                                                chooseShape(true);
                                        },
                                    .text = vlTr(QStringLiteral("label_circular")),
                                    .textStyle = contentStyle()},
                                   radios);
    _circle->setObjectName(QStringLiteral("circleRadio"));
    layout->addWidget(_rectangle);
    layout->addWidget(_circle);
    layout->addStretch();
    return captionRow(QStringLiteral("label_shape"), QString(), radios);
}

// Gives a box its look and its place in the layout; the limits, value and callbacks come with
// showBox, which replaces these options as a whole. The object name and size policy are set on the
// widget and stay.
LabelNumberBox *LabelSettingsView::numberBox(const QString &name, NumberKind kind, int precision, const QString &unit)
{
    LabelNumberBoxOptions options;
    options.settings = {.kind = kind, .precision = precision};
    options.height = EditOptions::controlHeight;
    options.style = contentStyle();
    options.unit = unit;
    options.unitStyle = unitStyle();
    auto *box = new LabelNumberBox(std::move(options));
    box->setObjectName(name);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return box;
}

QWidget *LabelSettingsView::buildBackgroundRow()
{
    auto *buttons = new QWidget;
    auto *layout = new QHBoxLayout(buttons);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(buttonGap);
    // The colour's full hex text needs a little more than half the row; a picture's name is cut at
    // its left anyway.
    layout->addWidget(buildColourButton(), 6);
    layout->addWidget(buildImageButton(), 5);
    buttons->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return captionRow(QStringLiteral("label_print"), note(vlTr(QStringLiteral("label_background_no_print"))), buttons);
}

QWidget *LabelSettingsView::buildColourButton()
{
    CustomFlyoutTargetBuilderOptions anchor;
    // _swatch and _hex are assigned whenever the builder runs, so they refer to the latest face,
    // and refreshBackground needs it to have run. The flyout function passed in goes unused
    // because openColourPicker opens the flyout through _colourAnchor.
    anchor.builder = [this](CustomFlyoutTargetBuilder *, const CustomFlyoutTargetBuilderOptions::ShowFlyout &) {
        auto *face = new QWidget;
        auto *row = new QHBoxLayout(face);
        row->setContentsMargins(4, 0, 4, 0);
        row->setSpacing(3);
        _swatch = new Swatch(face);
        _hex = plainLabel(QString(), contentStyle(), face);
        // The two buttons share a narrow column: the text gives way rather than widen the panel.
        _hex->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(_swatch);
        row->addWidget(_hex, 1);
        row->addWidget(picture(assetPixmap(QStringLiteral("assets/lib/images/icon_rop_down.png")), face, pickerArrowSide));
        auto *button = fieldButton([this] { openColourPicker(); });
        button->setObjectName(QStringLiteral("backgroundColourButton"));
        return overlaid(button, face);
    };
    anchor.placementMode = FlyoutPlacementMode::automatic;
    _colourAnchor = new CustomFlyoutTargetBuilder(std::move(anchor));
    _colourAnchor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return _colourAnchor;
}

QWidget *LabelSettingsView::buildImageButton()
{
    auto *face = new QWidget;
    auto *row = new QHBoxLayout(face);
    row->setSpacing(4);
    // Kept because refreshBackground widens the right margin of this row when the delete button is
    // shown.
    _imageFace = row;
    // The add prompt and the picture's path share the row, each with stretch 1; refreshBackground
    // shows one of them at a time, which then has the whole width.
    _addImage = new QWidget(face);
    auto *addRow = new QHBoxLayout(_addImage);
    addRow->setContentsMargins(0, 0, 0, 0);
    addRow->setSpacing(4);
    addRow->addWidget(picture(editorPicture(QStringLiteral("ic_label_background_add")), _addImage));
    QLabel *add = plainLabel(vlTr(QStringLiteral("label_background_add")), contentStyle(), _addImage);
    add->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    addRow->addWidget(add, 1);
    // refreshBackground casts _imagePath back to StartElidedText, so another widget class here
    // needs a change there too.
    auto *path = new StartElidedText(face);
    contentStyle().applyTo(path);
    _imagePath = path;
    row->addWidget(_addImage, 1);
    row->addWidget(_imagePath, 1);
    _imageButton = fieldButton([this] { pickBackgroundImage(); });
    _imageButton->setObjectName(QStringLiteral("backgroundImageButton"));

    LabelButtonOptions remove = {};
    remove.onPressed = [this] { removeBackgroundImage(); };
    remove.icon = CvUtils::imgPath(QStringLiteral("ic_label_background_delete"));
    remove.iconSize = QSize(10, 10);
    remove.width = removeButtonSide;
    remove.height = removeButtonSide;
    // Half the side, so the 20 by 20 button is a circle with radius 10.
    remove.radius = removeButtonSide / 2.0;
    _removeImage = new LabelButton(std::move(remove));
    _removeImage->setObjectName(QStringLiteral("removeBackgroundImageButton"));
    _removeImage->setContentsMargins(0, 0, removeInset, 0);
    return overlaid(_imageButton, face, _removeImage);
}

LabelButton *LabelSettingsView::fieldButton(std::function<void()> onPressed)
{
    const CorvanaTheme &look = CorvanaTheme::constant();
    LabelButtonOptions options;
    options.onPressed = std::move(onPressed);
    options.height = EditOptions::controlHeight;
    options.fillColor = look.backgroundColor;
    options.borderColor = look.borderedShape.borderColor;
    options.radius = look.borderedShape.radius;
    return new LabelButton(std::move(options));
}

QWidget *LabelSettingsView::overlaid(LabelButton *button, QWidget *face, QWidget *endButton)
{
    // The face fills the button and lets the pointer through to it; the end button lies over the
    // right end and takes its own presses.
    face->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *stack = new QWidget;
    stack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *cell = new QGridLayout(stack);
    cell->setContentsMargins(0, 0, 0, 0);
    // The widgets share one cell. Qt stacks later siblings on top, so the order button, face, end
    // button is what puts the delete button above the face.
    cell->addWidget(button, 0, 0);
    cell->addWidget(face, 0, 0);
    if (endButton)
        cell->addWidget(endButton, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    return stack;
}

// Replaces all options of a box, so the height and styles from numberBox have to be given again
// here. Value, min and max are in the unit that is shown, and the callbacks work with numbers in
// that unit too.
void LabelSettingsView::showBox(LabelNumberBox *box, NumberKind kind, int precision, double value, double min,
                                double max, const QString &unit, OnValue onChange, OnLeave onLeave)
{
    LabelNumberBoxOptions options;
    options.settings = {
        .kind = kind, .value = value, .smallChange = 1, .largeChange = 10, .precision = precision, .min = min, .max = max};
    options.callbacks.onChanged = std::move(onChange);
    options.callbacks.onFocusLost = std::move(onLeave);
    options.height = EditOptions::controlHeight;
    options.style = contentStyle();
    options.unit = unit;
    options.unitStyle = unitStyle();
    box->setOptions(std::move(options));
}

void LabelSettingsView::refreshChildren()
{
    CorvanaController &editor = controller();
    // A custom label follows no specification: the host is asked for its list only when there is
    // an id to look up (a choice of kind asks it again).
    const std::optional<QString> &id = editor.templateShapeId();
    _list = id && !id->isEmpty() ? LabelSpecification::currentList(editor) : QList<LabelTemplateShapeEntity>();
    // chooseSizeKind and chooseSpecification read _matched and _list later, so both have to come
    // from the same refresh as the texts on view.
    _matched = LabelSpecification::matched(_list, id);
    const bool circular = editor.circular();

    LabelDropdownButtonOptions kinds = {};
    kinds.texts = QStringList{vlTr(QStringLiteral("label_rectangle")), vlTr(QStringLiteral("label_circular")),
                              vlTr(QStringLiteral("label_custom"))};
    kinds.textStyle = contentStyle();
    kinds.selectedIndex = int(LabelSpecification::sizeKind(circular, _matched.has_value()));
    kinds.onSelected = [this](int kind) { chooseSizeKind(kind); };
    _sizeKind->setOptions(kinds);

    _specificationRow->setVisible(_matched && !_list.isEmpty());
    if (_matched) {
        LabelDropdownButtonOptions entries = {};
        QStringList titles;
        for (const LabelTemplateShapeEntity &entry : std::as_const(_list))
            titles << entry.title;
        entries.texts = titles;
        entries.textStyle = contentStyle();
        entries.selectedIndex = int(_list.indexOf(*_matched));
        entries.onSelected = [this](int index) { chooseSpecification(index); };
        _specification->setOptions(entries);
    }

    _rectangle->setSelected(!circular);
    _circle->setSelected(circular);

    const QSizeF mm = labelMillimetres();
    const QString unit = CvUtils::unitName(editor);
    // The limits are fixed in millimetres and converted for display, as are the values, so a
    // change of unit alters the numbers shown and not the label.
    const double least = CvUtils::mmToUnit(minSize, editor);
    const double most = CvUtils::mmToUnit(maxSize, editor);
    _diameterRow->setVisible(circular);
    _widthRow->setVisible(!circular);
    _heightRow->setVisible(!circular);
    const QString sizeNote = lengthLimitNote(maxSize, editor);
    _diameterRow->title()->setTexts(vlTr(QStringLiteral("label_diameter")), sizeNote);
    _widthRow->title()->setTexts(vlTr(QStringLiteral("label_width")), sizeNote);
    _heightRow->title()->setTexts(vlTr(QStringLiteral("label_height")), sizeNote);
    // The width stands for the diameter, and a new diameter is written to both sides: 40 mm makes
    // the label 40 by 40 mm.
    showBox(
        _diameter, NumberKind::real, sizePrecision, CvUtils::mmToUnit(mm.width(), editor), least, most, unit,
        [this](NumberValue value) { resizeTo(value, Qt::Horizontal | Qt::Vertical); },
        [this](NumberValue value) { return leaveSize(value, Qt::Horizontal | Qt::Vertical); });
    showBox(
        _width, NumberKind::real, sizePrecision, CvUtils::mmToUnit(mm.width(), editor), least, most, unit,
        [this](NumberValue value) { resizeTo(value, Qt::Horizontal); },
        [this](NumberValue value) { return leaveSize(value, Qt::Horizontal); });
    showBox(
        _height, NumberKind::real, sizePrecision, CvUtils::mmToUnit(mm.height(), editor), least, most, unit,
        [this](NumberValue value) { resizeTo(value, Qt::Vertical); },
        [this](NumberValue value) { return leaveSize(value, Qt::Vertical); });

    // The count is read from the controller when the callback runs and not captured now, so an
    // emptied box gets back the count that holds at that moment.
    const auto [columnsLive,
                columnsLeave] = settingWrites([this] { return double(controller().columnCount()); },
                                              [this](double count) { controller().setColumnCount(int(count)); });
    showBox(_columns, NumberKind::whole, 0, editor.columnCount(), 1, maxColumns, QString(), columnsLive, columnsLeave);
    // With a single column there is no gap to set.
    _gapRow->setVisible(editor.columnCount() > 1);
    _gapRow->title()->setTexts(vlTr(QStringLiteral("label_column_space")), lengthLimitNote(maxColumnSpacing, editor));
    const auto [gapLive, gapLeave] = settingWrites(
        [this] { return CvUtils::mmToUnit(controller().columnSpacing(), controller()); },
        [this](double gap) {
            // The gap arrives in the shown unit and is stored in millimetres; the present spacing
            // and the limits 0 and maxColumnSpacing go along in millimetres.
            CorvanaController &editor = controller();
            editor.setColumnSpacing(
                CvUtils::unitToMM(gap, editor, {editor.columnSpacing(), 0, maxColumnSpacing}, gapPrecision()));
        });
    showBox(_gap, NumberKind::real, gapPrecision(), CvUtils::mmToUnit(editor.columnSpacing(), editor), 0,
            CvUtils::mmToUnit(maxColumnSpacing, editor), unit, gapLive, gapLeave);
    refreshBackground();
}

std::pair<LabelSettingsView::OnValue, LabelSettingsView::OnLeave>
LabelSettingsView::settingWrites(std::function<double()> current, std::function<void(double)> set)
{
    // A write republishes and so rebuilds this panel, which gives the box new callbacks: the one
    // running works on its own copies from then on.
    return {[this, set](NumberValue value) {
                // An emptied box writes nothing while it is being edited; on leaving, the second
                // callback answers with the current value so that the box is filled again.
                if (!value)
                    return;
                // The panel pointer is stored in the callback as well, so it is copied out before
                // the write that may destroy the callback.
                LabelSettingsView *self = this;
                const std::function<void(double)> write = set;
                write(*value);
                self->controller().notifyListeners();
            },
            [this, current, set](NumberValue value) -> NumberValue {
                if (!value)
                    return current();
                LabelSettingsView *self = this;
                const std::function<void(double)> write = set;
                write(*value);
                // Listeners are brought up to date before the host is told. The report is made
                // here and not in the first callback, so the host hears once on leaving rather
                // than at each change.
                self->controller().notifyListeners();
                self->report();
                return std::nullopt;
            }};
}

void LabelSettingsView::refreshBackground()
{
    CorvanaController &editor = controller();
    static_cast<Swatch *>(_swatch.data())->setColor(editor.backgroundColor());
    _hex->setText(CvUtils::colorToHex(QColor::fromRgba(editor.backgroundColor())));
    const std::shared_ptr<LvImage> &image = editor.backgroundImage();
    // With a picture, room at the right end for the delete button that lies over the button.
    _imageFace->setContentsMargins(6, 0, image ? removeInset + removeButtonSide + 4 : 6, 0);
    _addImage->setVisible(!image);
    _imagePath->setVisible(bool(image));
    _removeImage->setVisible(bool(image));
    // The file path is preferred, then the picture's name, then an empty text.
    if (image)
        static_cast<StartElidedText *>(_imagePath.data())
            ->setText(image->path().value_or(image->name().value_or(QString())));
}

void LabelSettingsView::chooseSizeKind(int kind)
{
    CorvanaController &editor = controller();
    const SizeKind chosen = SizeKind(kind);
    // Choosing the kind already shown changes nothing; going on would reset the label to the first
    // specification or wipe a custom label's background.
    if (chosen == LabelSpecification::sizeKind(editor.circular(), _matched.has_value()))
        return;
    // Custom drops the specification, the picture and the colour, which becomes opaque white, but
    // leaves the size and shape untouched. The listeners are notified after the three setters,
    // when the label is in its final state.
    if (chosen == SizeKind::custom) {
        editor.setTemplateShapeId(std::nullopt);
        editor.setBackgroundColor(0xFFFFFFFF);
        editor.setBackgroundImage(nullptr);
        editor.notifyListeners();
        report();
        return;
    }
    const bool circular = chosen == SizeKind::circle;
    // A rectangle or circle has to follow a specification, so the first in the list for that shape
    // is applied. If the list is empty, the label stays as it is and nothing is reported.
    const QList<LabelTemplateShapeEntity> list = LabelSpecification::listOf(editor, circular);
    if (list.isEmpty())
        return;
    LabelSpecification::apply(editor, list.first(), circular);
    report();
}

void LabelSettingsView::chooseSpecification(int index)
{
    if (index < 0 || index >= _list.size())
        return;
    // A copy, because applying it can refresh the panel, and refreshChildren assigns _list anew
    // while the entry would still be in use.
    const LabelTemplateShapeEntity entry = _list[index];
    if (controller().templateShapeId() == entry.id)
        return;
    LabelSpecification::apply(controller(), entry);
    report();
}

void LabelSettingsView::chooseShape(bool circular)
{
    // A radio that reports the shape the label already has leads to no update and no report.
    if (controller().circular() == circular)
        return;
    controller().updateTemplate(TemplateUpdate{.circular = circular});
    report();
}

int LabelSettingsView::gapPrecision() const
{
    // A gap of 2.5 mm stays 2.5 mm; one of 2 mm shows as 0.08 inch.
    return controller().lengthUnit() == LengthUnit::inch ? 2 : 1;
}

double LabelSettingsView::sizeMillimetres(double value, double current) const
{
    // The limits are exact millimetres too: 7.48 inch, the largest the box takes, is 190 mm.
    return CvUtils::unitToMM(value, controller(), {current, minSize, maxSize}, sizePrecision);
}

void LabelSettingsView::resizeTo(NumberValue value, Qt::Orientations sides)
{
    if (!value)
        return;
    // The side not named in sides keeps its exact millimetres: on a label of 50 by 30 mm, 60 in
    // the width box gives 60 by 30, with the height not converted back and forth.
    const QSizeF current = labelMillimetres();
    const QSizeF wanted(sides & Qt::Horizontal ? sizeMillimetres(*value, current.width()) : current.width(),
                        sides & Qt::Vertical ? sizeMillimetres(*value, current.height()) : current.height());
    // If the size comes out the same, the template shape id is kept; going on would turn the label
    // into a custom one without any change to it.
    if (wanted == current)
        return;
    controller().setTemplateShapeId(std::nullopt);
    controller().updateTemplate(TemplateUpdate{.isReset = false, .size = wanted});
}

NumberValue LabelSettingsView::leaveSize(NumberValue value, Qt::Orientations sides)
{
    // An emptied box gets its side's present length back and nothing is reported. For the
    // diameter, where both flags are set, that is the width.
    if (!value) {
        const QSizeF current = labelMillimetres();
        return CvUtils::mmToUnit(sides & Qt::Horizontal ? current.width() : current.height(), controller());
    }
    resizeTo(value, sides);
    // Reported even if resizeTo had nothing left to do, because the changes made while typing were
    // written without telling the host.
    report();
    return std::nullopt;
}

void LabelSettingsView::openColourPicker()
{
    const QPointer<CorvanaController> editor(&controller());
    const QColor start = QColor::fromRgba(controller().backgroundColor());
    // Holds the controller weakly and the panel not at all, because the picker may still report a
    // colour when either is gone. The id is cleared before the update, as in resizeTo, and the
    // host is told at each colour reported.
    const auto changed = [editor](QColor color, const QString &) {
        if (!editor)
            return;
        editor->setTemplateShapeId(std::nullopt);
        editor->updateTemplate(TemplateUpdate{.backgroundColor = color.rgba()});
        if (CorvanaButtonDelegate *host = editor->buttonDelegate())
            host->templateSettingsChange(*editor);
    };
    const CorvanaTheme &look = CorvanaTheme::constant();
    _colourAnchor->showFlyout(
        {.autoModeConfiguration = FlyoutAutoModeConfiguration{.preferredMode = FlyoutPlacementMode::left,
                                                              .horizontal = true},
         .builder = [start, changed, &look](FlyoutView *) {
             auto *picker = new LabelColorPicker(start, look.textStyle(look.textColor, 12),
                                                 look.textStyle(look.titleColor, 12), changed);
             picker->setObjectName(QStringLiteral("backgroundColourPicker"));
             return picker;
         }});
}

// Without a host there is no one to pick a picture, and the press does nothing. On an answer of
// false, nothing is cleared or reported here.
void LabelSettingsView::pickBackgroundImage()
{
    CorvanaController &editor = controller();
    CorvanaButtonDelegate *host = editor.buttonDelegate();
    if (!host)
        return;
    // The host is told once the picked picture's bytes are loaded, and only when one was picked.
    whenAnswered(host->onPressedChangeBackgroundImage(editor), editor, [&editor](bool picked) {
        if (picked)
            reportWhenLoaded(editor);
    });
}

void LabelSettingsView::removeBackgroundImage()
{
    // No bytes have to be loaded here, so unlike a picked picture the removal is reported at once.
    controller().setTemplateShapeId(std::nullopt);
    controller().updateTemplate(TemplateUpdate{.removeBackgroundImage = true});
    report();
}
