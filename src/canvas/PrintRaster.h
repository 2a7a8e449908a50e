#pragma once
// The dot grid a print job is made for: the printer's resolution across and along the label, and
// whether it prints only black dots (a label printer) or grey and colour.

struct PrintRaster
{
    double dotsPerInchX = 0;
    double dotsPerInchY = 0;
    bool monochrome = false;

    // Twelve pixels a millimetre, in grey and colour (the label images' resolution at the default
    // scale): what a job is made at for a printer that tells no resolution of its own.
    static constexpr PrintRaster labelImageRaster() { return {304.8, 304.8, false}; }

    bool operator==(const PrintRaster &) const = default;
};
