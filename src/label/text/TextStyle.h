#pragma once
// The resolved style of a node's text: colours, size in canvas units, face, spacing, line height
// and decoration, and the font that draws it. Fonts are resolved at 72 dots per inch, so a point is
// one canvas unit whatever device the text is later painted on (layouts keep their glyph sizes).

#include "LabelEnums.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

struct TextStyle
{
    QColor color = Qt::black;
    QColor backgroundColor = Qt::transparent;
    QColor decorationColor = Qt::black;
    double fontSize = 20;
    bool bold = false;
    bool italic = false;
    double letterSpacing = 0;
    // Line height as a multiple of the font size.
    double heightFactor = 1;
    NodeTextDecoration decoration = NodeTextDecoration::None;
    // None: the toolkit's default family. May be a registered font's alias, which the font resolves.
    std::optional<QString> family = {};

    // The font at canvas units, without decoration: the text node draws its decoration lines itself.
    QFont font() const;
    double lineHeight() const { return fontSize * heightFactor; }
    // How far below a line's top its baseline sits once the line has the style's height.
    double baselineInLine() const;
    // The thickness the toolkit would give a decoration line, doubled.
    double decorationThickness() const;

    bool operator==(const TextStyle &) const = default;
};
