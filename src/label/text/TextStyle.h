#pragma once
// The resolved style of a node's text: colours, size in canvas units, face, spacing, line height
// and decoration, and the face that draws it. A font's pixel is one canvas unit, whatever device
// the text is later painted on (layouts keep their glyph sizes).

#include "LabelEnums.h"
#include "TextFace.h"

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

    // The face at canvas units, without decoration: the text node draws its decoration lines itself.
    TextFace face() const;
    // The face's font: what the text is laid out and measured in.
    QFont font() const { return face().font(); }
    // The font of a text field that shows the text at `pixelsPerUnit` pixels a canvas unit, as wide
    // as the face's at that scale, without decoration.
    QFont fieldFont(double pixelsPerUnit) const;
    double lineHeight() const { return fontSize * heightFactor; }
    // How far below a line's top its baseline sits once the line has the style's height.
    double baselineInLine() const;
    // The thickness the toolkit would give a decoration line, doubled.
    double decorationThickness() const;

    bool operator==(const TextStyle &) const = default;

private:
    TextFace::Request faceRequest(double pixelsPerUnit) const;
};
