#pragma once
// The common layout of the one-dimensional wrappers: the module pattern becomes one bar per run of
// equal modules between the left and right margins, the bar heights leave room for the
// human-readable text above or below, and each symbology places its own text pieces.

#include "BarcodeEncoder.h"
#include "BarcodePicture.h"
#include "LabelEnums.h"

#include <vector>

class LinearBarcode : public BarcodeEncoder
{
public:
    explicit LinearBarcode(LvBarcodeTextPosition position) : _position(position) {}

    BarcodePicture picture(const BarcodeRequest &request) const final;

    // The module pattern and the human-readable text of the data.
    struct Symbol
    {
        std::vector<bool> modules;
        QString text;
    };

protected:
    // Where the text row lies and how wide a module is, for placing the pieces.
    struct TextRow
    {
        double top = 0;
        double height = 0;
        double module = 0;
        double width = 0;
    };

    // Validates and encodes; throws BarcodeError.
    virtual Symbol encode(const QString &data) const = 0;
    virtual std::vector<TextPiece> textPieces(const Symbol &symbol, const TextRow &row) const = 0;
    // EAN and UPC: the guard bars reach into the text row.
    virtual bool extendedGuards() const { return false; }
    virtual bool isGuard(int first, int count) const;
    // Where the modules sit between the margins when printer dots make them narrower.
    virtual TextPiece::Align modulesAlign() const;
    virtual double leftMargin(double fontHeight) const;
    virtual double rightMargin(double fontHeight) const;

    LvBarcodeTextPosition position() const { return _position; }

private:
    LvBarcodeTextPosition _position;
};

// Bars from the modules of a single-row symbol.
std::vector<bool> firstRow(const struct ModuleMatrix &matrix);
