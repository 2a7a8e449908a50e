#pragma once
// The editor's ready-made number field: a number box with the editor's colours and sizes, a unit
// text and two small arrows inside it, and an optional caption beside or above it.

#include "fluent/FluentNumberBox.h"

#include <QWidget>

#include <optional>

class QLabel;

struct LabelNumberBoxOptions
{
    FluentNumberBoxSettings settings;
    FluentNumberBoxCallbacks callbacks;
    std::optional<double> width;
    double height = 32;
    BWTextStyle style{12, QFont::Normal, QColor::fromRgba(0xFF212124)};
    BWTextStyle disabledStyle{12, QFont::Normal, QColor::fromRgba(0xFF999999)};
    Qt::Alignment textAlign = Qt::AlignLeft | Qt::AlignVCenter;
    QMargins insets{8, 6, 8, 6};
    QColor fillColor = QColor::fromRgba(0xFFF7F7F9);
    QColor disabledFillColor = QColor::fromRgba(0xFFEEEEEE);
    // Absent: a 1 px line of 0xFFEFEEEE and corners of 4.
    std::optional<QColor> borderColor;
    std::optional<double> borderWidth;
    std::optional<double> borderRadius;
    bool enabled = true;
    QString unit;
    BWTextStyle unitStyle{12, QFont::Normal, QColor::fromRgba(0xFFA5A5A5)};
    bool showArrows = true;
    // Absent: one filter that allows `precision` decimals.
    std::optional<BWInputFormatters> inputFormatters;
    QString caption;
    BWTextStyle captionStyle{12, QFont::Normal, QColor::fromRgba(0xFF212124)};
    BWTextStyle captionDisabledStyle{12, QFont::Normal, QColor::fromRgba(0xFFCCCCCC)};
    QMargins captionMargin;
    Qt::Orientation captionAxis = Qt::Horizontal;
};

class LabelNumberBox : public QWidget
{
    Q_OBJECT

public:
    explicit LabelNumberBox(LabelNumberBoxOptions options, QWidget *parent = nullptr);

    FluentNumberBox *numberBox() const { return _box; }
    // The caption, or null without one.
    QLabel *caption() const { return _caption; }

    // The host rebuilt the field with new values.
    void setOptions(LabelNumberBoxOptions options);

private:
    FluentNumberBoxOptions boxOptions() const;
    QWidget *buildArrows() const;

    LabelNumberBoxOptions _options;
    FluentNumberBox *_box;
    QLabel *_caption = nullptr;
};
