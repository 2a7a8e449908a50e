#pragma once
// The module rows the zint library encodes for one symbol. Only the module pattern is taken from the
// library; what is drawn around it (text, margins, bar heights) is ours.

#include <QByteArray>

#include <vector>

struct ZintSettings
{
    int symbology = 0;
    int option1 = -1;
    int option2 = 0;
    int option3 = 0;
    // Extended Channel Interpretation; 0 for none. With an ECI the data is taken as UTF-8.
    int eci = 0;
};

struct ModuleMatrix
{
    int width = 0;
    int rows = 0;
    // Row by row, `width` entries each: true for a dark module.
    std::vector<std::vector<bool>> modules;
    // Relative heights of the rows; every row 1 when the symbology gives none.
    std::vector<double> rowHeights;
};

// Throws BarcodeError with the library's message when it refuses the data.
ModuleMatrix encodeWithZint(const ZintSettings &settings, const QByteArray &data);
