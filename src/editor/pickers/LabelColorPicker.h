#pragma once
// The editor's colour chooser: the saturation and value area with hue and opacity sliders, boxes
// for red, green, blue and opacity in percent, and a hexadecimal field. Every change is reported
// at once; the owner applies it and closes the picker by its own means.

#include "design/BWTextStyle.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

class BWFocusNode;
class BWTextEditingController;
class ColorPickerControl;
class LabelNumberBox;
struct LabelNumberBoxOptions;

class LabelColorPicker : public QWidget
{
    Q_OBJECT

public:
    // The colour and its eight-digit hexadecimal text (AARRGGBB).
    using OnChanged = std::function<void(QColor color, const QString &hex)>;

    // The white box; the widget is larger by the room its shadow falls into (its contents margins).
    static constexpr QSize boxSize{300, 335};

    LabelColorPicker(QColor color, BWTextStyle captionStyle, BWTextStyle inputStyle, OnChanged onChanged,
                     QWidget *parent = nullptr);
    ~LabelColorPicker() override;

    QColor color() const { return QColor::fromRgba(_color); }
    // The owner rebuilt the picker with `color`: it becomes the current colour, not reported.
    void setColor(QColor color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    enum Channel { red, green, blue, opacity };

    QWidget *buildChannelRow();
    QWidget *buildHexColumn(int width);
    LabelNumberBoxOptions channelOptions(Channel channel, int width);
    int channelValue(Channel channel) const;
    void applyChannel(Channel channel, int value);
    // A colour from the area, the sliders or the hexadecimal field.
    void takePicked(QRgb color);
    void report();
    void rebuild();

    QRgb _color;
    BWTextStyle _captionStyle;
    BWTextStyle _inputStyle;
    OnChanged _onChanged;
    BWTextEditingController *_hexText;
    std::unique_ptr<BWFocusNode> _hexFocus;
    ColorPickerControl *_control = nullptr;
    QPointer<QWidget> _hexFrame;
    std::array<QPointer<LabelNumberBox>, 4> _channels;
    std::array<int, 4> _channelWidths{};
};
