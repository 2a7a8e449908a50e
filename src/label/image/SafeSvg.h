#pragma once
// Prepares SVG text from a document or the network for Qt's renderer. It drops what could reach
// outside the drawing (an <image> whose address is not a data: URI, any other reference that does
// not point inside the document, the document type declaration) and spells out what the renderer
// would otherwise ignore: a tspan placed with its own x and y becomes a text element of its own,
// and underline, overline and line-through become lines under, over or through the text.

#include <QByteArray>

#include <optional>

namespace SafeSvg {

// Nothing when the text is not well-formed XML or nothing of it is left to draw (its root element
// was dropped).
std::optional<QByteArray> prepare(const QByteArray &svg);

} // namespace SafeSvg
