#pragma once
// The editor's one look: the colours, frames, weights and text styles its bars and panels share.

#include "design/BWTextStyle.h"

#include <QColor>

#include <optional>

// A rounded rectangle, with or without a border.
struct CvRoundedShape
{
    std::optional<QColor> borderColor;
    double borderWidth = 0;
    double radius = 0;
};

// The frame of an outlined input box.
struct CvInputBorder
{
    QColor color;
    double width = 1;
    double radius = 0;
    double gap = 0;
};

struct CorvanaTheme
{
    QColor primaryColor = QColor::fromRgba(0xFF3370FF);
    QColor borderColor = QColor::fromRgba(0xFFCCCCCC);
    QColor hoverColor = QColor::fromRgba(0xFFEEF3FF);
    QColor selectedColor = QColor::fromRgba(0xFFDAE5FF);
    QColor backgroundColor = QColor::fromRgba(0xFFF7F7F9);
    QColor dividerColor = QColor::fromRgba(0xFFEEEEEE);
    CvRoundedShape borderedShape = {QColor::fromRgba(0xFFEFEEEE), 1, 5};
    CvRoundedShape shape = {std::nullopt, 0, 5};
    QColor disabledColor = QColor::fromRgba(0xFFD8D8D8);
    QColor hintColor = QColor::fromRgba(0xFFA5A5A5);
    QColor textColor = QColor::fromRgba(0xFF484A4D);
    QColor titleColor = QColor::fromRgba(0xFF212124);
    CvInputBorder inputBorder = {QColor::fromRgba(0xFFEFEEEE), 1, 5, 4};
    CvInputBorder focusedInputBorder = {QColor::fromRgba(0xFF3370FF), 2, 5, 4};
    QColor strongTextColor = QColor::fromRgba(0xFF333333);
    QColor headingColor = QColor::fromRgba(0xFF212124);
    QColor placeholderColor = QColor::fromRgba(0xFFBBBBBB);
    int normalWeight = 400;
    int boldWeight = 800;
    int mediumWeight = 600;
    double smallSpacing = 3.0;
    double popupWidth = 300.0;

    // The editor's only theme.
    static const CorvanaTheme &constant();

    // Normal weight, `color`, `size` pixels.
    BWTextStyle textStyle(const QColor &color, double size) const;
    // Panel titles.
    BWTextStyle textStyleBold() const;
};
