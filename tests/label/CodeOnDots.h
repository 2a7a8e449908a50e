#pragma once
// A label that holds one code sized so that each of its modules is a given number of printer dots,
// with a quiet zone around it: the print tests' cases of codes printed on a printer's dot grid.

#include "barcode/LvBarcodeType.h"
#include "node/BarcodeNode.h"

#include <QSizeF>
#include <QString>

struct CodeOnDots
{
    BarcodeNode::Options code;
    // The label, in millimetres: whole tenths, as a user types a label's size.
    QSizeF labelMm;
};

// A one-dimensional symbology of the editor's list, or a two-dimensional one, by its name
// ("CODE128", "EAN13", "QR-CODE", "DATA_MATRIX").
LvBarcodeType symbologyNamed(const QString &name);

// `data` in the symbology named, each module `dots` dots of a printer of `dotsPerInch`.
CodeOnDots codeOnDots(const QString &symbology, const QString &data, double dotsPerInch, int dots);
