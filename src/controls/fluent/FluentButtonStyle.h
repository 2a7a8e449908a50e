#pragma once
// The look of a kit button in each of its states: fill, outline and inner padding.

#include <QColor>
#include <QMargins>

#include <functional>
#include <optional>

class QPainter;
class QRectF;

enum class FluentButtonState { normal, hovering, pressed, disabled };

struct FluentButtonShape
{
    double radius = 4;
    QColor border = Qt::transparent;
    double borderWidth = 1;
    // A darker lower edge, when set.
    std::optional<QColor> bottomBorder;

    bool operator==(const FluentButtonShape &) const = default;
    // Paints `fill` inside this outline over `rect`.
    void paint(QPainter &painter, const QRectF &rect, const QColor &fill) const;
};

struct FluentButtonStyle
{
    std::function<QColor(FluentButtonState)> fill;
    std::function<FluentButtonShape(FluentButtonState)> shape;
    QMargins padding;

    // The kit's standard button in its light theme.
    static FluentButtonStyle standard();
};
