#pragma once
// Fixtures of the text node tests: font records carrying a monospaced or a proportional system font
// and text node options with a given text.

#include "node/LvTextNode.h"

LvFontFamilyPtr monoFontRecord();
LvFontFamilyPtr sansFontRecord();

// A node at (0, 0) with `text`, font size 20 and, when given, an explicit size.
TextNode::Options textOptions(const QString &text, std::optional<QSizeF> size = std::nullopt);
