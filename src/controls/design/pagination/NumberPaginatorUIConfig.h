#pragma once
// The looks of the page-number control.

#include <QColor>
#include <QMargins>

#include <optional>

enum class ContentDisplayMode {
    // Nothing between the arrows.
    hidden,
    // Numbered buttons with ellipses.
    numbers,
    // A drop-down list of page numbers.
    dropDown,
};

struct NumberPaginatorUIConfig
{
    double height = 48;
    // Corner radius of the buttons and ellipsis boxes; a circle when absent.
    std::optional<double> buttonRadius;
    // Outline of the buttons; none when transparent.
    QColor buttonOutlineColor = Qt::transparent;
    QColor buttonSelectedForegroundColor = Qt::white;
    QColor buttonUnselectedForegroundColor = QColor::fromRgba(0xFF3370FF);
    QColor buttonSelectedBackgroundColor = QColor::fromRgba(0xFF3370FF);
    QColor buttonUnselectedBackgroundColor = Qt::transparent;
    ContentDisplayMode mode = ContentDisplayMode::numbers;
    Qt::Alignment mainAxisAlignment = Qt::AlignHCenter;
    QMargins buttonPadding;
};
