#pragma once
// The colour picker's area and sliders: saturation and value for the current hue, the hue, and
// the opacity. It shares the picker's hexadecimal text: a drag writes the colour's eight digits
// into it, and a text that names a colour moves the control to that colour. Both report the
// colour.

#include <QPointer>
#include <QWidget>

class BWTextEditingController;
class ColorSaturationArea;
class ColorTrackSlider;

class ColorPickerControl : public QWidget
{
    Q_OBJECT

public:
    ColorPickerControl(QRgb color, BWTextEditingController *hexText, int width, QWidget *parent = nullptr);

    QRgb color() const;
    // Shows the owner's colour without reporting it; the hexadecimal text stays as it is. The same
    // colour keeps the hue the control holds (a grey has none of its own).
    void setColor(QRgb color);

signals:
    void colorPicked(QRgb color);

private:
    // The colour of the area and sliders as they stand.
    QRgb hsvColor() const;
    void takeColor(QRgb color);
    // A drag in the area or a slider.
    void dragged();
    void readHexText(const QString &text);
    void refresh();

    QPointer<BWTextEditingController> _hexText;
    ColorSaturationArea *_area;
    ColorTrackSlider *_hue;
    ColorTrackSlider *_alpha;
    // Exactly as given or picked: hue, saturation and value hold it only approximately.
    QRgb _color = 0;
    double _hueDegrees = 0;
    double _saturation = 0;
    double _value = 0;
    double _opacity = 1;
    bool _writingText = false;
};
