#pragma once
// EAN-13, EAN-8, UPC-A and UPC-E: digits below or above the bars, one piece per digit, with the
// guard bars reaching into the text row. The alignment of the node does not apply to them.

#include "LinearBarcode.h"

class EanUpcBarcode : public LinearBarcode
{
public:
    using LinearBarcode::LinearBarcode;

protected:
    bool extendedGuards() const override { return true; }
    // A piece per digit of `digits`, each 7 modules wide and centred, the first at `start`, with 5
    // modules more after the digit at `gapAfter` (counted from 1).
    static void addDigitPieces(std::vector<TextPiece> &pieces, QStringView digits, double start, int gapAfter,
                               const TextRow &row);
    // The piece in the left margin, right-aligned, and the one in the right margin, left-aligned.
    static TextPiece leftMarginPiece(QChar digit, const TextRow &row);
    static TextPiece rightMarginPiece(QChar digit, const TextRow &row);
};

class LvBarcodeEan13 : public EanUpcBarcode
{
public:
    using EanUpcBarcode::EanUpcBarcode;

protected:
    Symbol encode(const QString &data) const override;
    std::vector<TextPiece> textPieces(const Symbol &symbol, const TextRow &row) const override;
    bool isGuard(int first, int count) const override;
    double leftMargin(double fontHeight) const override { return fontHeight; }
};

class LvBarcodeEan8 : public EanUpcBarcode
{
public:
    using EanUpcBarcode::EanUpcBarcode;

protected:
    Symbol encode(const QString &data) const override;
    std::vector<TextPiece> textPieces(const Symbol &symbol, const TextRow &row) const override;
    bool isGuard(int first, int count) const override;
};

class LvBarcodeUpcA : public EanUpcBarcode
{
public:
    using EanUpcBarcode::EanUpcBarcode;

protected:
    Symbol encode(const QString &data) const override;
    std::vector<TextPiece> textPieces(const Symbol &symbol, const TextRow &row) const override;
    bool isGuard(int first, int count) const override;
    double leftMargin(double fontHeight) const override { return fontHeight; }
    double rightMargin(double fontHeight) const override { return fontHeight; }
};

// The text is the UPC-E form: number system, the six-digit body, check digit.
class LvBarcodeUpcE : public EanUpcBarcode
{
public:
    using EanUpcBarcode::EanUpcBarcode;

protected:
    Symbol encode(const QString &data) const override;
    std::vector<TextPiece> textPieces(const Symbol &symbol, const TextRow &row) const override;
    bool isGuard(int first, int count) const override;
    double leftMargin(double fontHeight) const override { return fontHeight; }
    double rightMargin(double fontHeight) const override { return fontHeight; }
};
