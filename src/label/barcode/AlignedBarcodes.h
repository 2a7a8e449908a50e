#pragma once
// Code 128, Code 39, Code 93, Codabar and ITF: the human-readable text as one piece aligned left,
// centre or right over the full width, or justified character by character.

#include "LinearBarcode.h"

class AlignedBarcode : public LinearBarcode
{
public:
    AlignedBarcode(LvBarcodeTextAlign align, LvBarcodeTextPosition position)
        : LinearBarcode(position), _align(align)
    {
    }

protected:
    std::vector<TextPiece> textPieces(const Symbol &symbol, const TextRow &row) const override;
    // A code narrowed onto printer dots keeps to the side its text alignment names.
    TextPiece::Align modulesAlign() const override;
    // Justify: the text measured in a monospace face at the font size, its characters spread over
    // the full width.
    static std::vector<TextPiece> justified(const QString &text, const TextRow &row);

    LvBarcodeTextAlign align() const { return _align; }

private:
    LvBarcodeTextAlign _align;
};

// Code sets A, B and C, the shortest encoding; ASCII only.
class LvBarcodeCode128 : public AlignedBarcode
{
public:
    using AlignedBarcode::AlignedBarcode;

protected:
    Symbol encode(const QString &data) const override;
};

// Shown between asterisks; justified one character per 13-module cell.
class LvBarcodeCode39 : public AlignedBarcode
{
public:
    using AlignedBarcode::AlignedBarcode;

protected:
    Symbol encode(const QString &data) const override;
    std::vector<TextPiece> textPieces(const Symbol &symbol, const TextRow &row) const override;
};

class LvBarcodeCode93 : public AlignedBarcode
{
public:
    using AlignedBarcode::AlignedBarcode;

protected:
    Symbol encode(const QString &data) const override;
};

// Start A and stop B are added here and not shown.
class LvBarcodeCodabar : public AlignedBarcode
{
public:
    using AlignedBarcode::AlignedBarcode;

protected:
    Symbol encode(const QString &data) const override;
};

// Interleaved 2 of 5 without check digit, leading zero or bearer bars.
class LvBarcodeItf : public AlignedBarcode
{
public:
    using AlignedBarcode::AlignedBarcode;

protected:
    Symbol encode(const QString &data) const override;
};
