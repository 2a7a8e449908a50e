/*
 * Runs one zint encoding and copies the result into plain vectors, so nothing of the library's
 * symbol outlives the call. The settings must be in place before ZBarcode_Encode, which fills in
 * the size, module bits and row heights read afterwards.
 */
#include "ZintModules.h"

#include "BarcodeSymbology.h"

#include <zint.h>

#include <memory>
#include <string>

namespace {

struct SymbolDeleter
{
    void operator()(zint_symbol *symbol) const { ZBarcode_Delete(symbol); }
};

// Modules are packed eight to a byte, lowest bit first: column 10 is bit 2 of byte 1.
bool moduleIsSet(const zint_symbol &symbol, int row, int column)
{
    return ((symbol.encoded_data[row][column >> 3] >> (column & 0x07)) & 1) != 0;
}

} // namespace

ModuleMatrix encodeWithZint(const ZintSettings &settings, const QByteArray &data)
{
    const std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol)
        throw BarcodeError("the barcode encoder has no memory");
    symbol->symbology = settings.symbology;
    symbol->option_1 = settings.option1;
    symbol->option_2 = settings.option2;
    symbol->option_3 = settings.option3;
    symbol->eci = settings.eci;
    symbol->input_mode = settings.eci != 0 ? UNICODE_MODE : DATA_MODE;
    symbol->show_hrt = 0;

    const int status = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char *>(data.constData()),
                                       static_cast<int>(data.size()));
    // Codes below ZINT_ERROR are warnings; the library still produced a symbol, so it is used.
    if (status >= ZINT_ERROR)
        throw BarcodeError(std::string("barcode encoder: ") + symbol->errtxt);

    ModuleMatrix matrix;
    matrix.width = symbol->width;
    matrix.rows = symbol->rows;
    double total = 0;
    for (int row = 0; row < symbol->rows; ++row)
        total += symbol->row_height[row];
    for (int row = 0; row < symbol->rows; ++row) {
        std::vector<bool> line(static_cast<std::size_t>(symbol->width));
        for (int column = 0; column < symbol->width; ++column)
            line[static_cast<std::size_t>(column)] = moduleIsSet(*symbol, row, column);
        matrix.modules.push_back(std::move(line));
        // A total of zero means that no row has a height of its own, so the rows share the space
        // equally.
        matrix.rowHeights.push_back(total > 0 ? symbol->row_height[row] : 1.0);
    }
    return matrix;
}
