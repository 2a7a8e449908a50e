/*
 * Encodes five linear symbologies through Zint and lays out their human-readable text. Each encode
 * checks the data first, then returns the modules with the text to show, which may differ from
 * what was encoded. textPieces places that text in a row, as one aligned piece or, when justified,
 * usually as one piece per character.
 */
#include "AlignedBarcodes.h"

#include "BarcodeDataRules.h"
#include "ZintModules.h"

#include <QFont>
#include <QFontMetricsF>

#include <zint.h>

#include <algorithm>

namespace {

std::vector<bool> encodeModules(int symbology, const QString &data)
{
    // Every caller has checked the data is ASCII.
    return firstRow(encodeWithZint(ZintSettings{.symbology = symbology}, data.toLatin1()));
}

// Width is taken as proportional to font size: 250 measured at 100 pixels gives 30 at size 12.
double monospaceWidth(const QString &text, double fontSize)
{
    // Measured at a large size and scaled, so fractional font sizes measure exactly.
    static constexpr int reference = 100;
    QFont font(QStringLiteral("monospace"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(reference);
    return QFontMetricsF(font).horizontalAdvance(text) * fontSize / reference;
}

TextPiece::Align pieceAlign(LvBarcodeTextAlign align)
{
    switch (align) {
    case LvBarcodeTextAlign::Left:
        return TextPiece::Align::Left;
    case LvBarcodeTextAlign::Right:
        return TextPiece::Align::Right;
    // Justify lands here too, so modulesAlign centres the modules of a justified code.
    default:
        return TextPiece::Align::Center;
    }
}

} // namespace

std::vector<TextPiece> AlignedBarcode::textPieces(const Symbol &symbol, const TextRow &row) const
{
    if (_align == LvBarcodeTextAlign::Justify)
        return justified(symbol.text, row);
    return {{QRectF(0, row.top, row.width, row.height), symbol.text, pieceAlign(_align)}};
}

TextPiece::Align AlignedBarcode::modulesAlign() const
{
    return pieceAlign(_align);
}

std::vector<TextPiece> AlignedBarcode::justified(const QString &text, const TextRow &row)
{
    const double measured = monospaceWidth(text, row.height);
    const auto count = text.size();
    // Text as wide as the row has no room to spread, and an empty text would divide by zero below,
    // so both return early as one piece.
    if (measured >= row.width || count == 0)
        return {{QRectF(0, row.top, row.width, row.height), text, TextPiece::Align::Left}};
    // A single character has no gap to spread; it stands in the middle.
    if (count == 1)
        return {{QRectF(0, row.top, row.width, row.height), text, TextPiece::Align::Center}};
    // The average character width serves as the cell. Four characters measuring 40 in a row of 100
    // get cells of 10 and gaps of 20, starting at 0, 30, 60 and 90, so the last ends at the row's
    // edge.
    const double cell = measured / count;
    const double gap = std::max(0.0, (row.width - measured) / (count - 1));
    std::vector<TextPiece> pieces;
    for (qsizetype k = 0; k < count; ++k)
        pieces.push_back({QRectF(k * (cell + gap), row.top, cell, row.height), QString(text[k]), TextPiece::Align::Center});
    return pieces;
}

LinearBarcode::Symbol LvBarcodeCode128::encode(const QString &data) const
{
    BarcodeDataRules::requireAscii(data, "Code 128");
    QString shown = data;
    // Control characters below 32 become spaces in the shown text only; the modules still encode
    // the data unchanged.
    for (QChar &c : shown) {
        if (c.unicode() < 32 || c.unicode() > 127)
            c = QLatin1Char(' ');
    }
    return {encodeModules(BARCODE_CODE128, data), shown.trimmed()};
}

LinearBarcode::Symbol LvBarcodeCode39::encode(const QString &data) const
{
    BarcodeDataRules::requireCode39(data);
    return {encodeModules(BARCODE_CODE39, data), QLatin1Char('*') + data + QLatin1Char('*')};
}

std::vector<TextPiece> LvBarcodeCode39::textPieces(const Symbol &symbol, const TextRow &row) const
{
    if (align() != LvBarcodeTextAlign::Justify)
        return AlignedBarcode::textPieces(symbol, row);
    std::vector<TextPiece> pieces;
    // The shown text includes both asterisks, so three data characters take five cells, 65 modules
    // in all.
    const double cell = 13 * row.module;
    for (qsizetype k = 0; k < symbol.text.size(); ++k)
        pieces.push_back({QRectF(cell * k, row.top, cell, row.height), QString(symbol.text[k]), TextPiece::Align::Center});
    return pieces;
}

LinearBarcode::Symbol LvBarcodeCode93::encode(const QString &data) const
{
    BarcodeDataRules::requireAscii(data, "Code 93");
    return {encodeModules(BARCODE_CODE93, data), data};
}

LinearBarcode::Symbol LvBarcodeCodabar::encode(const QString &data) const
{
    BarcodeDataRules::requireCodabar(data);
    // A and B go to the encoder only; the shown text is the bare data.
    return {encodeModules(BARCODE_CODABAR, QLatin1Char('A') + data + QLatin1Char('B')), data};
}

LinearBarcode::Symbol LvBarcodeItf::encode(const QString &data) const
{
    BarcodeDataRules::requireInterleaved(data);
    return {encodeModules(BARCODE_C25INTER, data), data};
}
