/*
 * Keeps one colour in step across the saturation area, the hue and opacity sliders and the shared
 * hexadecimal text. A drag stores its part of the HSV state, and dragged() then derives the
 * colour, repaints, writes the text and reports. Text travels the other way through readHexText()
 * and setColor(). Both paths end in refresh(), which pushes the state into the three child
 * widgets.
 */
#include "ColorPickerControl.h"

#include "design/BWTextEditingController.h"
#include "pickers/ColorHexText.h"
#include "pickers/ColorSaturationArea.h"
#include "pickers/ColorTrackSlider.h"

#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int sliderHeight = 30;

} // namespace

ColorPickerControl::ColorPickerControl(QRgb color, BWTextEditingController *hexText, int width, QWidget *parent)
    : QWidget(parent)
    , _hexText(hexText)
    , _area(new ColorSaturationArea(this))
    , _hue(new ColorTrackSlider(ColorTrackSlider::Track::hue, this))
    , _alpha(new ColorTrackSlider(ColorTrackSlider::Track::alpha, this))
{
    _area->setObjectName(QStringLiteral("ColorPickerArea"));
    _hue->setObjectName(QStringLiteral("ColorPickerHue"));
    _alpha->setObjectName(QStringLiteral("ColorPickerOpacity"));
    setFixedWidth(width);
    _area->setFixedHeight(width / 2);
    _hue->setFixedHeight(sliderHeight);
    _alpha->setFixedHeight(sliderHeight);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_area);
    column->addSpacing(6);
    column->addWidget(_hue);
    column->addWidget(_alpha);

    takeColor(color);
    connect(_area, &ColorSaturationArea::picked, this, [this](double saturation, double value) {
        _saturation = saturation;
        _value = value;
        dragged();
    });
    connect(_hue, &ColorTrackSlider::moved, this, [this](double position) {
        _hueDegrees = position * 360;
        dragged();
    });
    connect(_alpha, &ColorTrackSlider::moved, this, [this](double position) {
        _opacity = position;
        dragged();
    });
    connect(hexText, &BWTextEditingController::textChanged, this, &ColorPickerControl::readHexText);
}

QRgb ColorPickerControl::color() const
{
    return _color;
}

QRgb ColorPickerControl::hsvColor() const
{
    // The far end of the hue track is red again.
    const double hue = std::clamp(_hueDegrees / 360, 0.0, 1.0);
    // A hue of 360 degrees is turned into 0 only here; _hueDegrees keeps 360, so the thumb stays
    // at the far end instead of jumping to the start.
    return QColor::fromHsvF(hue >= 1 ? 0 : hue, _saturation, _value, _opacity).rgba();
}

void ColorPickerControl::setColor(QRgb color)
{
    if (color == this->color())
        return;
    takeColor(color);
}

void ColorPickerControl::takeColor(QRgb color)
{
    _color = color;
    float hue = 0;
    float saturation = 0;
    float value = 0;
    float alpha = 0;
    QColor::fromRgba(color).getHsvF(&hue, &saturation, &value, &alpha);
    // A grey has no hue and getHsvF gives -1 for it. The previous hue is kept: after a blue at 240
    // degrees, taking a grey leaves the area and the slider at 240.
    if (hue >= 0)
        _hueDegrees = hue * 360;
    _saturation = saturation;
    _value = value;
    _opacity = alpha;
    refresh();
}

void ColorPickerControl::dragged()
{
    // The HSV parts are not read back from the rounded 8-bit colour, so rounding does not build up
    // over a long drag.
    _color = hsvColor();
    refresh();
    // A copy is reported because setText may run other listeners, and one of them could change
    // _color before the signal goes out.
    const QRgb picked = _color;
    if (_hexText) {
        // While the flag is set, readHexText ignores the change this write causes; otherwise the
        // same colour would be reported twice.
        _writingText = true;
        _hexText->setText(ColorHexText::of(picked));
        _writingText = false;
    }
    emit colorPicked(picked);
}

void ColorPickerControl::readHexText(const QString &text)
{
    if (_writingText)
        return;
    // Text that is not yet a colour, such as "FF80F", leaves the control as it was. Text that
    // names one is reported even if it equals the current colour.
    const std::optional<QRgb> read = ColorHexText::read(text);
    if (!read)
        return;
    setColor(*read);
    emit colorPicked(*read);
}

void ColorPickerControl::refresh()
{
    const QColor shown = QColor::fromRgba(_color);
    _area->setHsv(_hueDegrees, _saturation, _value);
    _hue->setState(_hueDegrees / 360, QColor::fromHsvF(std::min(_hueDegrees / 360, 0.9999), 1, 1));
    _alpha->setState(_opacity, shown);
}
