#pragma once
// Reading a code on a printed page (any format, dark dots black): the runs of its bars, how wide
// they print, and whether the digits of an EAN or UPC code keep clear of its guard bars; and a code
// placed in a box of its own on a label.

#include "node/BarcodeNode.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <vector>

// The lengths of the runs of one colour along the row a third of the way down the ink, through the
// bars of a linear code above its text, from the first black dot to the last.
std::vector<int> runsAcross(const QImage &page);
// The smallest rectangle holding every dark dot; empty when there is none.
QRect darkInk(const QImage &page);
// Where the guard bars that reach down into the text row of an EAN or UPC code touch the digits
// beside them: empty when every guard bar has a white dot on each side down its reach into the
// text row; else a description of where they touch, or that no guard bars were found.
QString guardsTouchingDigits(const QImage &page);

// `data` in the symbology named (symbologyNamed) in `box`, canvas units of the label.
BarcodeNode::Options codeIn(const char *symbology, const char *data, QRectF box);
// The module grid the code's encoder lays out in its box, in the box's units.
ModuleGrid gridOf(const BarcodeNode::Options &code);
