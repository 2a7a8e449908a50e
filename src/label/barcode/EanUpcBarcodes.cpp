/*
 * Turns the digits of EAN-13, EAN-8, UPC-A and UPC-E codes into bar modules and places one text
 * piece per digit around them. In each class encode() completes the digits, hands them to the Zint
 * library without the check digit and keeps the full number as the symbol's text.
 * LinearBarcode::picture() then asks isGuard() about each run of modules and textPieces() for the
 * digits, so both depend on the fixed module positions of that symbology.
 */
#include "EanUpcBarcodes.h"

#include "BarcodeDataRules.h"
#include "ZintModules.h"

#include <zint.h>

namespace {

LinearBarcode::Symbol encodeDigits(int symbology, const QString &body, const QString &text)
{
    return {firstRow(encodeWithZint(ZintSettings{.symbology = symbology}, body.toLatin1())), text};
}

} // namespace

void EanUpcBarcode::addDigitPieces(std::vector<TextPiece> &pieces, QStringView digits, double start, int gapAfter,
                                   const TextRow &row)
{
    // With gapAfter 6 and a start 3 modules into the bars, the seventh digit begins at module 3 +
    // 6 * 7 + 5 = 50, just past the centre guard. A gapAfter of 0 never equals i + 1, so it leaves
    // no gap.
    double left = start;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        pieces.push_back({QRectF(left, row.top, 7 * row.module, row.height), QString(digits[i]),
                          TextPiece::Align::Center});
        left += 7 * row.module;
        if (i + 1 == gapAfter)
            left += 5 * row.module;
    }
}

TextPiece EanUpcBarcode::leftMarginPiece(QChar digit, const TextRow &row)
{
    // Relies on a left margin as wide as the row is high: at height 20 and module 2 the piece
    // spans 0 to 18, one module short of the bars at 20.
    return {QRectF(0, row.top, row.height - row.module, row.height), QString(digit), TextPiece::Align::Right};
}

TextPiece EanUpcBarcode::rightMarginPiece(QChar digit, const TextRow &row)
{
    const double left = row.width - row.height + row.module;
    return {QRectF(left, row.top, row.width - left, row.height), QString(digit), TextPiece::Align::Left};
}

// ---- EAN-13

LinearBarcode::Symbol LvBarcodeEan13::encode(const QString &data) const
{
    const QString code = BarcodeDataRules::withCheckDigit(data, 12, "EAN-13");
    // Under BARCODE_EANX the number of digits selects the symbol: 12 make an EAN-13, the 7 passed
    // by LvBarcodeEan8 an EAN-8.
    return encodeDigits(BARCODE_EANX, code.left(12), code);
}

bool LvBarcodeEan13::isGuard(int first, int) const
{
    // Of the 95 modules, 0 to 2 are the start guard, 46 to 48 the dark bars of the centre guard
    // with the gap between them, and 92 to 94 the end guard.
    return first < 3 || (first >= 46 && first <= 48) || first > 91;
}

std::vector<TextPiece> LvBarcodeEan13::textPieces(const Symbol &symbol, const TextRow &row) const
{
    std::vector<TextPiece> pieces{leftMarginPiece(symbol.text[0], row)};
    addDigitPieces(pieces, QStringView(symbol.text).mid(1), row.height + 3 * row.module, 6, row);
    return pieces;
}

// ---- EAN-8

LinearBarcode::Symbol LvBarcodeEan8::encode(const QString &data) const
{
    const QString code = BarcodeDataRules::withCheckDigit(data, 7, "EAN-8");
    return encodeDigits(BARCODE_EANX, code.left(7), code);
}

bool LvBarcodeEan8::isGuard(int first, int count) const
{
    // The same three guards in 67 modules: 0 to 2, 32 to 34 and 64 to 66.
    return first + count < 4 || (first > 31 && first + count < 36) || first > 63;
}

std::vector<TextPiece> LvBarcodeEan8::textPieces(const Symbol &symbol, const TextRow &row) const
{
    std::vector<TextPiece> pieces;
    addDigitPieces(pieces, symbol.text, 3 * row.module, 4, row);
    return pieces;
}

// ---- UPC-A

LinearBarcode::Symbol LvBarcodeUpcA::encode(const QString &data) const
{
    const QString code = BarcodeDataRules::withCheckDigit(data, 11, "UPC-A");
    return encodeDigits(BARCODE_UPCA, code.left(11), code);
}

// The first and last digits stand in the margins, so their bars reach into the text row like
// guards. The start guard's 3 modules and the first digit's 7 make runs that end by module 10
// qualify.
bool LvBarcodeUpcA::isGuard(int first, int count) const
{
    // The last digit's bars begin at module 85; earlier modules belong to the eleventh digit.
    return first + count < 11 || (first >= 46 && first <= 48) || first >= 85;
}

std::vector<TextPiece> LvBarcodeUpcA::textPieces(const Symbol &symbol, const TextRow &row) const
{
    std::vector<TextPiece> pieces{leftMarginPiece(symbol.text[0], row)};
    addDigitPieces(pieces, QStringView(symbol.text).mid(1, 10), row.height + 10 * row.module, 5, row);
    pieces.push_back(rightMarginPiece(symbol.text[11], row));
    return pieces;
}

// ---- UPC-E

LinearBarcode::Symbol LvBarcodeUpcE::encode(const QString &data) const
{
    const QString upcA = BarcodeDataRules::upcEAsUpcA(data);
    // The number from upcEAsUpcA must have a UPC-E form, because the optional is dereferenced
    // without a test.
    const QString body = *BarcodeDataRules::compressUpcA(upcA);
    const QString numberSystem(upcA[0]);
    // The library is given number system and body only; it adds the check digit of the UPC-A form.
    return encodeDigits(BARCODE_UPCE, numberSystem + body, numberSystem + body + upcA.back());
}

bool LvBarcodeUpcE::isGuard(int first, int count) const
{
    // There is no centre guard: six digits of 7 modules follow the 3 of the start guard, so the
    // end guard begins at module 45.
    return first + count < 4 || first > 44;
}

std::vector<TextPiece> LvBarcodeUpcE::textPieces(const Symbol &symbol, const TextRow &row) const
{
    std::vector<TextPiece> pieces{leftMarginPiece(symbol.text[0], row)};
    addDigitPieces(pieces, QStringView(symbol.text).mid(1, 6), row.height + 3 * row.module, 0, row);
    pieces.push_back(rightMarginPiece(symbol.text[7], row));
    return pieces;
}
