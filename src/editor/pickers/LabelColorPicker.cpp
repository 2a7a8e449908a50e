/*
 * Builds a fixed-size colour chooser in which one QRgb, _color, is the state that the inputs
 * share. The picking control feeds takePicked and the number boxes feed applyChannel; both store
 * the new colour, report it to the owner and then run rebuild, which pushes it back into the
 * control and the boxes. setColor is the owner's way in and skips the report. The hexadecimal text
 * stays outside rebuild, and paintEvent draws the shadow, the box and the hexadecimal field's
 * frame beneath the child widgets.
 */
#include "LabelColorPicker.h"

#include "design/BWBoxDecoration.h"
#include "design/BWFocusNode.h"
#include "design/BWTextEditingController.h"
#include "design/BWTextField.h"
#include "design/BWTextFilters.h"
#include "label/LabelNumberBox.h"
#include "pickers/ColorHexText.h"
#include "pickers/ColorPickerControl.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include <cmath>

namespace {

// Room around the box for its shadow.
constexpr int shadowRoom = 8;
constexpr QRgb borderColor = 0xFFE6E6E6;
constexpr QRgb fieldFill = 0xFFF7F7F9;
constexpr QRgb fieldBorder = 0xFFEFEEEE;
constexpr int inputHeight = 30;
constexpr int columnGap = 5;
constexpr int rowLeft = 16;
constexpr int rowRight = 10;
// The columns' shares of the row: R, G, B and A% three parts each, Hex seven.
constexpr int channelParts = 3;
constexpr int hexParts = 7;
constexpr double radius = 4;

// Indexed by Channel, so the order has to match the enum: red, green, blue, opacity.
const char *const channelNames[] = {"ColorPickerRed", "ColorPickerGreen", "ColorPickerBlue", "ColorPickerAlpha"};

// A caption above its input, as the number boxes show theirs.
QLabel *caption(const QString &text, const BWTextStyle &style, QWidget *parent)
{
    QLabel *label = plainLabel(text, style, parent);
    label->setContentsMargins(0, 0, 0, 4);
    return label;
}

} // namespace

LabelColorPicker::LabelColorPicker(QColor color, BWTextStyle captionStyle, BWTextStyle inputStyle, OnChanged onChanged,
                                   QWidget *parent)
    : QWidget(parent)
    , _color(color.rgba())
    , _captionStyle(std::move(captionStyle))
    , _inputStyle(std::move(inputStyle))
    , _onChanged(std::move(onChanged))
    , _hexText(new BWTextEditingController(ColorHexText::of(_color), this))
    , _hexFocus(std::make_unique<BWFocusNode>())
{
    setContentsMargins(shadowRoom, shadowRoom, shadowRoom, shadowRoom);
    // With a box of 300 by 335 and 8 of shadow room on each side, the widget is fixed at 316 by
    // 351.
    setFixedSize(boxSize.grownBy(contentsMargins()));
    auto *column = new QVBoxLayout(this);
    // The layout already works inside the widget's own contents margins, so a margin here would
    // inset the content a second time.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _control = new ColorPickerControl(_color, _hexText, boxSize.width(), this);
    connect(_control, &ColorPickerControl::colorPicked, this, &LabelColorPicker::takePicked);
    column->addWidget(_control);
    // The stretch takes the height left over, which keeps the channel row 30 above the bottom edge
    // of the box.
    column->addStretch();
    column->addWidget(buildChannelRow());
    column->addSpacing(30);
}

// Defined here because the header only forward-declares BWFocusNode, and the unique_ptr needs the
// complete type to delete it.
LabelColorPicker::~LabelColorPicker() = default;

// Fills _channels and _channelWidths as it goes. The widths are kept because rebuild hands each
// box a whole new set of options, width included.
QWidget *LabelColorPicker::buildChannelRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(rowLeft, 0, rowRight, 0);
    layout->setSpacing(columnGap);
    // Widths by share, rounded so that they fill the row exactly.
    const int inner = boxSize.width() - rowLeft - rowRight - 4 * columnGap;
    const double part = inner / double(4 * channelParts + hexParts);
    int used = 0;
    for (int channel = red; channel <= opacity; ++channel) {
        // Rounds the running right edge, not each width on its own, so that rounding errors do not
        // add up. Here inner is 300 - 16 - 10 - 20 = 254 and part is 254 / 19, about 13.37; the
        // edges round to 40, 80, 120 and 160, which gives four widths of 40 and leaves 94 for Hex.
        const int end = int(std::lround(part * channelParts * (channel + 1)));
        _channelWidths[channel] = end - used;
        used = end;
        auto *box = new LabelNumberBox(channelOptions(Channel(channel), _channelWidths[channel]), row);
        box->setObjectName(QLatin1String(channelNames[channel]));
        _channels[channel] = box;
        layout->addWidget(box, 0, Qt::AlignBottom);
    }
    layout->addWidget(buildHexColumn(inner - used), 0, Qt::AlignBottom);
    return row;
}

QWidget *LabelColorPicker::buildHexColumn(int width)
{
    auto *column = new QWidget(this);
    column->setFixedWidth(width);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(caption(QStringLiteral("Hex"), _captionStyle, column));

    auto *frame = new QWidget(column);
    frame->setFixedHeight(inputHeight);
    // Kept so that paintEvent can find where the layout has put the frame.
    _hexFrame = frame;
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(6, 0, 4, 0);
    row->setSpacing(1);
    row->addWidget(plainLabel(QStringLiteral("#"), _inputStyle, frame));
    BWTextFieldOptions options;
    options.style = _inputStyle;
    options.inputFormatters = ColorHexText::inputFilters();
    auto *field = new BWTextField(_hexText, _hexFocus.get(), std::move(options), frame);
    field->lineEdit()->setObjectName(QStringLiteral("ColorPickerHex"));
    row->addWidget(field, 1);
    layout->addWidget(frame);
    return column;
}

// Describes a box completely from the current _color. It serves both the first build and each
// rebuild, so a setting changed here reaches the boxes in both cases.
LabelNumberBoxOptions LabelColorPicker::channelOptions(Channel channel, int width)
{
    LabelNumberBoxOptions options;
    options.settings.kind = NumberKind::whole;
    options.settings.value = channelValue(channel);
    options.settings.smallChange = 1;
    options.settings.largeChange = 10;
    options.settings.precision = 0;
    options.settings.min = 0;
    // Opacity is shown in percent, the other channels as bytes.
    options.settings.max = channel == opacity ? 100 : 255;
    options.callbacks.onChanged = [this, channel](NumberValue value) {
        // An emptied box leaves the colour as it is.
        if (value)
            applyChannel(channel, int(*value));
    };
    options.width = width;
    options.height = inputHeight;
    options.style = _inputStyle;
    options.textAlign = Qt::AlignCenter;
    options.insets = QMargins(2, 6, 2, 6);
    options.fillColor = QColor::fromRgba(fieldFill);
    options.showArrows = false;
    // Three digits are enough for 255 and for 100 but also admit 999, so the filters do not
    // replace the range above.
    options.inputFormatters = BWInputFormatters{std::make_shared<BWLengthLimitFormatter>(3),
                                                std::make_shared<BWDigitsOnlyFormatter>()};
    static const QString captions[] = {QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B"),
                                       QStringLiteral("A%")};
    options.caption = captions[channel];
    options.captionStyle = _captionStyle;
    options.captionMargin = QMargins(0, 0, 0, 4);
    options.captionAxis = Qt::Vertical;
    return options;
}

int LabelColorPicker::channelValue(Channel channel) const
{
    switch (channel) {
    case red:
        return qRed(_color);
    case green:
        return qGreen(_color);
    case blue:
        return qBlue(_color);
    case opacity:
        // Rounded, not cut off: an alpha of 128 is 50.2 percent and shows as 50. applyChannel
        // turns 50 back into 128, so a whole percentage survives the round trip.
        return int(std::lround(qAlpha(_color) / 255.0 * 100));
    }
    // Not reached for the four enumerators; it gives the function a value on the path after the
    // switch.
    return 0;
}

// Unpacks the colour, replaces one channel and packs it again, so the other three keep their exact
// bytes. The value is expected within the range set in channelOptions.
void LabelColorPicker::applyChannel(Channel channel, int value)
{
    int r = qRed(_color);
    int g = qGreen(_color);
    int b = qBlue(_color);
    int a = qAlpha(_color);
    switch (channel) {
    case red:
        r = value;
        break;
    case green:
        g = value;
        break;
    case blue:
        b = value;
        break;
    case opacity:
        // Percent to byte: 100 gives 255, and 50 gives 127.5, which lround takes up to 128.
        a = int(std::lround(value / 100.0 * 255));
        break;
    }
    // Stored before the report, because report reads _color. An owner that answers by calling
    // setColor with the same colour then ends at its equality test and starts no new round.
    _color = qRgba(r, g, b, a);
    report();
    // The hexadecimal field keeps its text: only the area and the field itself rewrite it.
    rebuild();
}

void LabelColorPicker::takePicked(QRgb color)
{
    // A repeated colour is dropped here, so it causes neither a report nor a rebuild.
    if (color == _color)
        return;
    _color = color;
    report();
    rebuild();
}

void LabelColorPicker::setColor(QColor color)
{
    // The comparison is made on eight bits per channel; a QColor that differs only in finer steps
    // counts as unchanged.
    const QRgb rgba = color.rgba();
    if (rgba == _color)
        return;
    _color = rgba;
    // While the user is typing in the hexadecimal field its text is left alone, or the owner's
    // rebuild would overwrite a half-entered value.
    if (!_hexFocus->hasFocus())
        _hexText->setText(ColorHexText::of(_color));
    rebuild();
}

void LabelColorPicker::report()
{
    if (_onChanged)
        _onChanged(QColor::fromRgba(_color), ColorHexText::of(_color));
}

// Brings the control and the boxes in line with _color, so _color must be set first. It does not
// touch the hexadecimal text; callers that need that changed do it themselves.
void LabelColorPicker::rebuild()
{
    _control->setColor(_color);
    for (int channel = red; channel <= opacity; ++channel) {
        if (_channels[channel])
            _channels[channel]->setOptions(channelOptions(Channel(channel), _channelWidths[channel]));
    }
}

void LabelColorPicker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = contentsRect();
    // A soft shadow: rings that fade outwards.
    painter.setPen(Qt::NoPen);
    // The rings overlap, so the shadow darkens towards the box: the outermost has an alpha of 6
    // alone, while just below the box all eight add up to about 44 of 255. They sit 2 lower than
    // the box, and each radius grows with its ring to keep the corners parallel.
    for (int ring = shadowRoom; ring > 0; --ring) {
        painter.setBrush(QColor(0, 0, 0, 6));
        painter.drawRoundedRect(box.adjusted(-ring, -ring + 2, ring, ring + 2), radius + ring, radius + ring);
    }
    BWBoxDecoration{Qt::white, QColor::fromRgba(borderColor), 1, radius}.paint(painter, box);
    // The hexadecimal field's frame, drawn here so that the field needs no frame widget of its own.
    if (_hexFrame) {
        // The frame is nested in the row and the column, so its corner is mapped into this
        // widget's coordinates before painting.
        const QRectF field(_hexFrame->mapTo(this, QPoint(0, 0)), _hexFrame->size());
        BWBoxDecoration{QColor::fromRgba(fieldFill), QColor::fromRgba(fieldBorder), 1, radius}.paint(painter, field);
    }
}
