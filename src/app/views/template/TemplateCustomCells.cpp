/*
 * Builds the rows of the dialog's left column around one shared TemplateCustomUtil. A click or an
 * edit goes to the util, and the click handlers leave the row's own look alone. What the util then
 * holds comes back through refresh(), which rereads kind, shape, colour and background and shows
 * or hides widgets to match. The name row has no refresh() and follows the util's text and focus
 * signals instead. The other rows call refresh() last in their constructors, once their widgets
 * sit in the layouts.
 */
#include "TemplateCustomCells.h"

#include "AppTranslation.h"
#include "NetJsonExtension.h"
#include "NewTemplateLogic.h"
#include "TemplateCustomInput.h"
#include "TemplateCustomUtil.h"
#include "design/BWButton.h"
#include "design/BWClick.h"
#include "design/BWFocusNode.h"
#include "design/BWPalette.h"
#include "design/BWTextEditingController.h"
#include "design/BWTextField.h"
#include "design/BWTextStyle.h"
#include "theme/AppTheme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// Shared by the name row and the kind row, so the controls after both captions start at the same
// x.
constexpr int captionWidth = 90;
constexpr int rowHeight = 32;

QLabel *caption(const QString &text)
{
    QLabel *label = plainLabel(text, BWTextStyle{14});
    label->setFixedWidth(captionWidth);
    return label;
}

// The picture is fitted into a square of `size`, so one that is not square comes out smaller on
// one side.
QPixmap icon(const QString &name, int size)
{
    return assetPixmap(mipmap(name)).scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// The round grey cross that empties the name field and removes the background picture.
BWButton *crossButton(std::function<void()> onPressed)
{
    BWButtonOptions options;
    options.icon = icon(QStringLiteral("arrow_delete.png"), 14);
    options.width = 20;
    options.height = 20;
    // Half of the side of 20, which makes the button round.
    options.radius = 10;
    // The top byte is the alpha: 0x14 of 0xFF is about 8 percent black, a tint rather than a fill.
    options.hoverColor = QColor::fromRgba(0x14000000);
    options.cursor = Qt::PointingHandCursor;
    options.onPressed = std::move(onPressed);
    return new BWButton(options);
}

// A box of the background row: `content` as one clickable line of the row's height.
BWClick *rowBox(QWidget *content, std::function<void()> onTap, BWClickOptions options)
{
    auto *box = new BWClick(content, std::move(onTap), options);
    box->setFixedHeight(rowHeight);
    box->setCursor(Qt::PointingHandCursor);
    return box;
}

// The line inside a box: its content side by side, 10 in from the left.
QHBoxLayout *boxLine(QWidget *content, int right, int spacing)
{
    // Passing `content` to the constructor installs the layout on it, so widgets added to the
    // returned line become children of `content`. It must not have a layout already.
    auto *line = new QHBoxLayout(content);
    line->setContentsMargins(10, 0, right, 0);
    line->setSpacing(spacing);
    return line;
}

// The look of the colour box and of the box naming a chosen picture. The radius of 4 is given
// twice, once for the click area and once for the decoration, and the two should change together.
BWClickOptions boxLook()
{
    BWClickOptions options;
    options.borderRadius = 4;
    options.decoration = BWBoxDecoration{Qt::white, QColor::fromRgba(BWPalette::fieldBorder), 1, 4};
    options.hoverColor = QColor::fromRgba(0x0A000000);
    return options;
}

// The length limits and hint of the size inputs: 10 to 190 mm in the current unit.
TemplateCustomInputOptions sizeOptions(TemplateCustomUtil *util, const char *captionKey, BWTextEditingController *field)
{
    TemplateCustomInputOptions options;
    // Both limits are worked out once, when the size row is built. refresh() does not touch them,
    // so a change of unit needs a new row.
    options.lower = LengthUnits::fromMillimetres(TemplateCustomUtil::minSize, util->unit());
    options.upper = LengthUnits::fromMillimetres(TemplateCustomUtil::maxSize, util->unit());
    options.caption = translate(captionKey);
    options.hint = QStringLiteral(" (")
                   + translate(QStringLiteral("hint_template_custom_column_space"),
                               {LengthUnits::written(TemplateCustomUtil::maxSize, util->unit())})
                   + QLatin1Char(')');
    options.field = field;
    // Holds the bare util pointer, so the util has to outlive the inputs.
    options.onChange = [util] { util->onChange(); };
    return options;
}

} // namespace

TemplateCustomDropButton::TemplateCustomDropButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setFixedHeight(rowHeight);
    setCursor(Qt::PointingHandCursor);
}

// The 40 covers the 10 left of the text and the 28 that paintEvent() keeps free at its right for
// the arrow, with 2 to spare. Change these numbers together, or a text that should fit gets an
// ellipsis.
QSize TemplateCustomDropButton::sizeHint() const
{
    return {QFontMetrics(BWTextStyle{14}.font()).horizontalAdvance(text()) + 40, rowHeight};
}

// Only records the state and asks for a repaint; paintEvent() picks the fill from _hovered.
void TemplateCustomDropButton::enterEvent(QEnterEvent *event)
{
    _hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TemplateCustomDropButton::leaveEvent(QEvent *event)
{
    _hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void TemplateCustomDropButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    BWBoxDecoration{QColor::fromRgba(_hovered ? 0xFFF2F3F5 : 0xFFF7F7F9), QColor::fromRgba(BWPalette::fieldBorder), 1, 4}
        .paint(painter, rect());
    const BWTextStyle style{14};
    painter.setFont(style.font());
    painter.setPen(style.color);
    // At a width of 120 the text runs from 10 to 92 and the arrow spans 100 to 108, so a long text
    // is cut before it reaches the arrow.
    const QRect textRect = rect().adjusted(10, 0, -28, 0);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(style.font()).elidedText(text(), Qt::ElideRight, textRect.width()));
    // The arrow: a small open chevron pointing down.
    const QPointF centre(width() - 16, height() / 2.0);
    painter.setPen(QPen(QColor::fromRgba(BWPalette::secondaryText), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QList<QPointF>{centre + QPointF(-4, -2), centre + QPointF(0, 2), centre + QPointF(4, -2)});
}

TemplateCustomTitleCell::TemplateCustomTitleCell(TemplateCustomUtil *util, QWidget *parent)
    : QWidget(parent)
    , _frame(new TemplateCustomFrame)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(caption(translate("template_name")));
    _frame->setFixedHeight(rowHeight);
    auto *inner = new QHBoxLayout(_frame);
    inner->setContentsMargins(10, 0, 6, 0);
    inner->setSpacing(4);
    BWTextFieldOptions options;
    options.maxLength = 20;
    options.hint = translate("hint_rename");
    options.style = BWTextStyle{14};
    // The field works on the util's own text controller and focus node, so nothing here has to
    // copy the name back.
    _field = new BWTextField(util->title(), util->titleFocus(), options);
    inner->addWidget(_field, 1);
    _clear = crossButton([util] { util->title()->clear(); });
    inner->addWidget(_clear);
    row->addWidget(_frame, 1);

    // The signal below reports later changes only, so the first state is set by hand. This comes
    // after addWidget(), because showing a widget without a parent would open it as a window of
    // its own.
    _clear->setVisible(!util->title()->text().isEmpty());
    connect(util->title(), &BWTextEditingController::textChanged, this,
            [this](const QString &text) { _clear->setVisible(!text.isEmpty()); });
    // With _frame as the receiver, Qt drops the connection when the frame is destroyed, even if
    // the util lives on.
    connect(util->titleFocus(), &BWFocusNode::focusChanged, _frame, &TemplateCustomFrame::setHighlighted);
}

TemplateCustomTypeCell::TemplateCustomTypeCell(TemplateCustomUtil *util, QWidget *parent)
    : QWidget(parent)
    , _util(util)
    , _kind(new TemplateCustomDropButton)
    , _size(new TemplateCustomDropButton)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(caption(translate("template_size")));
    // A fixed width keeps the specification button in place when the kind's caption changes
    // length.
    _kind->setFixedWidth(120);
    row->addWidget(_kind);
    row->addSpacing(10);
    row->addWidget(_size, 1);
    // Holds the kind button at the start while the specification button is hidden.
    row->addStretch(0);
    // The handlers pass the pressed button along and change no text themselves; new captions
    // appear with the next refresh().
    connect(_kind, &QAbstractButton::clicked, this, [this] { _util->onCustom(_kind); });
    connect(_size, &QAbstractButton::clicked, this, [this] { _util->onCustomSize(_size); });
    refresh();
}

void TemplateCustomTypeCell::refresh()
{
    // value() gives a default entry instead of failing when the index matches no kind.
    _kind->setText(_util->kinds().value(_util->kindIndex()).caption);
    _size->setText(_util->customSizeStr());
    _size->setVisible(!_util->isCustom());
    update();
}

// All three inputs are built at once, each on its own field of the util, so refresh() only has to
// swap visibility when the shape changes. inch() is read here once and fixes whether they take
// decimals.
TemplateCustomSizeCell::TemplateCustomSizeCell(TemplateCustomUtil *util, QWidget *parent)
    : QWidget(parent)
    , _util(util)
    , _width(TemplateCustomInput::create(sizeOptions(util, "generic_width", util->widthField()), util->inch()))
    , _height(TemplateCustomInput::create(sizeOptions(util, "generic_height", util->heightField()), util->inch()))
    , _diameter(TemplateCustomInput::create(sizeOptions(util, "generic_diameter", util->diameterField()), util->inch()))
    , _spare(new QWidget)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    // The casts give the braced list a single element type; without them the loop does not
    // compile, since _spare is a plain QWidget.
    for (QWidget *input :
         {static_cast<QWidget *>(_width), static_cast<QWidget *>(_height), static_cast<QWidget *>(_diameter), _spare})
        row->addWidget(input, 1);
    refresh();
}

// Hidden widgets take no room, so two of the four equally stretched widgets share the row for
// either shape. In a row 416 wide with a spacing of 16, width and height get 200 each, and so do
// the diameter and the empty spare.
void TemplateCustomSizeCell::refresh()
{
    const bool circle = _util->shape() == 1;
    _width->setVisible(!circle);
    _height->setVisible(!circle);
    // A circle's one input takes half the row.
    _diameter->setVisible(circle);
    _spare->setVisible(circle);
}

TemplateCustomShapeCell::TemplateCustomShapeCell(TemplateCustomUtil *util, QWidget *parent)
    : QWidget(parent)
    , _util(util)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(plainLabel(translate("template_shape"), BWTextStyle{14}));
    auto *row = new QHBoxLayout;
    row->setSpacing(32);
    // The position is the shape number passed to changeType() and compared in refresh(), so the
    // order must stay.
    const char *names[2] = {"generic_rectangle", "generic_circle"};
    for (int shape = 0; shape < 2; ++shape) {
        auto *content = new QWidget;
        auto *line = new QHBoxLayout(content);
        line->setContentsMargins(0, 2, 4, 2);
        line->setSpacing(6);
        _checks[shape] = new QLabel;
        _checks[shape]->setFixedSize(16, 16);
        line->addWidget(_checks[shape]);
        line->addWidget(plainLabel(translate(names[shape]), BWTextStyle{14}));
        // `shape` is captured by value, since the loop variable is gone when a click arrives. The
        // click does not move the check mark; refresh() does that from the util's shape.
        _choices[shape] = new BWClick(content, [this, shape] { _util->changeType(shape); });
        _choices[shape]->setCursor(Qt::PointingHandCursor);
        row->addWidget(_choices[shape]);
    }
    // Takes up the remaining width, so the two choices stay together at the left.
    row->addStretch(1);
    column->addLayout(row);
    refresh();
}

void TemplateCustomShapeCell::refresh()
{
    for (int shape = 0; shape < 2; ++shape) {
        const bool chosen = _util->shape() == shape;
        _checks[shape]->setPixmap(
            icon(chosen ? QStringLiteral("check_circle_s.png") : QStringLiteral("check_circle_n.png"), 16));
        // Keeps the same state as the pixmap in a form that can be read back with
        // property("chosen").
        _checks[shape]->setProperty("chosen", chosen);
    }
}

// The add box and the picture box are two widgets for one place in the row, and refresh() shows
// one of them. Tapping either leads to onBgImageAdd(), so a tap on the shown name starts the same
// choice again, while the cross removes the picture.
TemplateCustomBgCell::TemplateCustomBgCell(TemplateCustomUtil *util, QWidget *parent)
    : QWidget(parent)
    , _util(util)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(
        new TemplateCustomCaption(translate("template_background"),
                                  QStringLiteral(" (") + translate("hint_template_background_tip") + QLatin1Char(')')));
    auto *row = new QHBoxLayout;
    row->setSpacing(16);

    auto *colorContent = new QWidget;
    QHBoxLayout *colorLine = boxLine(colorContent, 10, 8);
    _swatch = new QWidget;
    _swatch->setFixedSize(16, 16);
    // The swatch is a plain QWidget without a look of its own; eventFilter() draws the colour into
    // it.
    _swatch->installEventFilter(this);
    colorLine->addWidget(_swatch);
    _colorText = plainLabel(QString(), BWTextStyle{14});
    colorLine->addWidget(_colorText, 1);
    _color = rowBox(
        colorContent, [this] { _util->onBgColor(_color); }, boxLook());
    row->addWidget(_color, 1);

    auto *addContent = new QWidget;
    QHBoxLayout *addLine = boxLine(addContent, 10, 6);
    // This stretch and the equal one after the label centre the plus and its text in the box.
    addLine->addStretch(1);
    auto *plus = new QLabel;
    plus->setPixmap(icon(QStringLiteral("arrow_+.png"), 14));
    addLine->addWidget(plus);
    addLine->addWidget(plainLabel(translate("hint_add_background"),
                                  BWTextStyle{14, QFont::Normal, QColor::fromRgba(BWPalette::secondaryText)}));
    addLine->addStretch(1);
    // No decoration here, unlike boxLook(): the outline of this box is drawn in eventFilter().
    BWClickOptions dotted;
    dotted.borderRadius = 4;
    dotted.hoverColor = QColor::fromRgba(0x0A000000);
    _addImage = rowBox(
        addContent, [this] { _util->onBgImageAdd(); }, dotted);
    _addImage->installEventFilter(this);
    row->addWidget(_addImage, 1);

    auto *imageContent = new QWidget;
    QHBoxLayout *imageLine = boxLine(imageContent, 6, 6);
    _imageName = plainLabel(QString(), BWTextStyle{14});
    // Together with the Ignored policy this keeps a long file name from widening the row: the
    // label takes the width it is given, and refresh() shortens the text.
    _imageName->setMinimumWidth(1);
    _imageName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    imageLine->addWidget(_imageName, 1);
    _delete = crossButton([this] { _util->onBgImageDelete(); });
    imageLine->addWidget(_delete);
    _image = rowBox(
        imageContent, [this] { _util->onBgImageAdd(); }, boxLook());
    row->addWidget(_image, 1);

    column->addLayout(row);
    // Has to follow addLayout(): until then the row belongs to no widget and its boxes have no
    // parent, so setVisible(true) would open them as separate windows.
    refresh();
}

void TemplateCustomBgCell::refresh()
{
    // The util's colour text comes without the leading '#', which is added for display only.
    _colorText->setText(QLatin1Char('#') + _util->color().toUpper());
    // The colour is read while the swatch is painted, so a new one shows only after a repaint.
    _swatch->update();
    const QString &background = _util->background();
    // An empty path stands for no picture, so exactly one of the two boxes is left visible.
    _addImage->setVisible(background.isEmpty());
    _image->setVisible(!background.isEmpty());
    const QString name = NewTemplateLogic::lastPathPart(background);
    _imageName->setToolTip(name);
    // The label may not have its final width while the row is being built, so at least 120 pixels
    // are assumed. The tooltip keeps the whole name for when the text is cut.
    _imageName->setText(_imageName->fontMetrics().elidedText(name, Qt::ElideRight, std::max(_imageName->width(), 120)));
}

// Draws for two widgets from outside, which spares a subclass for each. Both cases depend on the
// installEventFilter() calls in the constructor.
bool TemplateCustomBgCell::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && watched == _swatch) {
        QPainter painter(_swatch);
        painter.setRenderHint(QPainter::Antialiasing);
        BWBoxDecoration{colorHex(_util->color()), QColor::fromRgba(BWPalette::fieldBorder), 1, 2}.paint(painter,
                                                                                                        _swatch->rect());
        // The swatch is finished, so the event stops here. The add box below must not do this, or
        // its hover tint would never be painted.
        return true;
    }
    if (event->type() == QEvent::Paint && watched == _addImage) {
        // The dotted outline goes under the click area's own hover painting.
        QPainter painter(_addImage);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor::fromRgba(0xFFC9CDD4), 1, Qt::DashLine));
        // The half pixel inset puts the middle of the one pixel pen on pixel centres, so the
        // outline is not cut off at the widget's edge.
        painter.drawRoundedRect(QRectF(_addImage->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
    // The painter above is destroyed by now. That matters because the paint event goes on to the
    // add box, which may then open its own painter on the same widget.
    return QWidget::eventFilter(watched, event);
}
