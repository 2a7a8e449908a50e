/*
 * Lays out a one-dimensional symbol whose modules and text come from the subclass's encode().
 * picture() settles the margins first, since they fix the module width, then the vertical extent
 * of guards and other bars, then cuts the modules into runs, and last has textPieces() place the
 * text with the same measures. The other virtual methods default to no guards, no margins and
 * centred modules.
 */
#include "LinearBarcode.h"

#include "ZintModules.h"

std::vector<bool> firstRow(const ModuleMatrix &matrix)
{
    // An empty matrix gives an empty row, which picture() answers with a picture without bars.
    return matrix.modules.empty() ? std::vector<bool>{} : matrix.modules.front();
}

bool LinearBarcode::isGuard(int, int) const
{
    return false;
}

TextPiece::Align LinearBarcode::modulesAlign() const
{
    return TextPiece::Align::Center;
}

double LinearBarcode::leftMargin(double) const
{
    return 0;
}

double LinearBarcode::rightMargin(double) const
{
    return 0;
}

BarcodePicture LinearBarcode::picture(const BarcodeRequest &request) const
{
    const Symbol symbol = encode(request.data);
    BarcodePicture picture{.width = request.width,
                           .height = request.height,
                           .color = request.color,
                           .fontFamily = request.fontFamily,
                           .fontHeight = request.fontHeight};
    const int count = static_cast<int>(symbol.modules.size());
    if (count == 0)
        return picture;

    const bool withText = request.drawText && _position != LvBarcodeTextPosition::None;
    const double W = request.width;
    const double H = request.height;
    const double F = request.fontHeight;
    const double P = request.padding();
    // Margins exist only to hold digits, so without text the modules spread over the full width.
    // With a height of 20, UPC-A's two margins leave 190 of a width of 230, or 2 for each of 95
    // modules.
    const double left = withText ? leftMargin(F) : 0;
    const double right = withText ? rightMargin(F) : 0;
    const double module = (W - left - right) / count;
    picture.grid = {QRectF(left, 0, count * module, H), count, 0, modulesAlign()};

    // Vertical extent of guard bars and of the others.
    double guardTop = 0;
    double barTop = 0;
    double guardBottom = H;
    double barBottom = H;
    if (withText && extendedGuards()) {
        if (_position == LvBarcodeTextPosition::Top) {
            // Guards cover half of the text row. At height 100, font height 20 and padding 2, text
            // on top has guards from 12 and other bars from 22; text below has them end at 90 and
            // 78.
            guardTop = P + F / 2;
            barTop = guardTop + F / 2;
        } else {
            guardBottom = H - F / 2;
            barBottom = H - F - P;
        }
    } else if (withText) {
        if (_position == LvBarcodeTextPosition::Top) {
            guardTop = barTop = F + P;
        } else {
            guardBottom = barBottom = H - F - P;
        }
    }

    for (int first = 0; first < count;) {
        int run = 1;
        while (first + run < count && symbol.modules[first + run] == symbol.modules[first])
            ++run;
        const bool guard = extendedGuards() && isGuard(first, run);
        const double top = guard ? guardTop : barTop;
        const double bottom = guard ? guardBottom : barBottom;
        // Light runs are stored too, marked as not black, so code reading the bars must check that
        // flag.
        picture.bars.push_back({QRectF(left + first * module, top, run * module, bottom - top),
                                static_cast<bool>(symbol.modules[first])});
        first += run;
    }

    if (withText) {
        const double textTop = _position == LvBarcodeTextPosition::Top ? P : H - F;
        // The width is that of the whole picture, margins included, because right-margin pieces
        // are measured back from its edge.
        picture.pieces = textPieces(symbol, TextRow{.top = textTop, .height = F, .module = module, .width = W});
    }
    return picture;
}
