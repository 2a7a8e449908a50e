/*
 * Draws a symbol straight from the module rows that Zint returns and leaves the picture's text
 * pieces empty. picture() turns the data into bytes, through the preparation if there is one and
 * as UTF-8 otherwise, encodes them and lays out the rows. A matrix gets square modules centred in
 * the picture, while linear shapes fill it, with or without a frame of bearer bars.
 */
#include "LibraryBarcode.h"

#include "BarcodeSymbology.h"

#include <algorithm>

namespace {

constexpr int utf8Eci = 26;

// One bar per run of dark modules in each row, from `origin` with the given module size.
void addRows(BarcodePicture &picture, const ModuleMatrix &matrix, QPointF origin, double moduleWidth,
             const std::vector<double> &rowHeights)
{
    // Each row starts where the one before it ends, so stacked rows meet without a gap. rowHeights
    // needs an entry for every row of the matrix.
    double top = origin.y();
    for (int row = 0; row < matrix.rows; ++row) {
        const std::vector<bool> &line = matrix.modules[static_cast<std::size_t>(row)];
        const double height = rowHeights[static_cast<std::size_t>(row)];
        for (int first = 0; first < matrix.width;) {
            int run = 1;
            while (first + run < matrix.width && line[first + run] == line[first])
                ++run;
            if (line[first])
                picture.bars.push_back({QRectF(origin.x() + first * moduleWidth, top, run * moduleWidth, height), true});
            first += run;
        }
        top += height;
    }
}

} // namespace

LibraryBarcode::LibraryBarcode(ZintSettings settings, Shape shape, Preparation prepare)
    : _settings(settings), _shape(shape), _prepare(std::move(prepare))
{
}

LibraryBarcode LibraryBarcode::matrix(int symbology, int option1)
{
    return LibraryBarcode(ZintSettings{.symbology = symbology, .option1 = option1}, Shape::Matrix, nullptr);
}

BarcodePicture LibraryBarcode::picture(const BarcodeRequest &request) const
{
    if (request.data.isEmpty())
        throw BarcodeError("no data");
    // A copy, because the ECI chosen below depends on this request's data and must not carry over
    // to the next.
    ZintSettings settings = _settings;
    QByteArray bytes;
    if (_prepare) {
        bytes = _prepare(request.data);
    } else {
        bytes = request.data.toUtf8();
        const bool ascii = std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return static_cast<unsigned char>(c) < 128; });
        if (!ascii)
            settings.eci = utf8Eci;
    }
    const ModuleMatrix matrix = encodeWithZint(settings, bytes);

    BarcodePicture picture{.width = request.width, .height = request.height, .color = request.color};
    // An empty pattern has to leave here, before its width and row count are used as divisors; the
    // picture then has its size and colour but no bars.
    if (matrix.width == 0 || matrix.rows == 0)
        return picture;
    const double W = request.width;
    const double H = request.height;

    if (_shape == Shape::Matrix) {
        // The tighter direction decides: 20 by 20 modules in 100 by 60 give min(5, 3) = 3, so the
        // symbol is 60 wide and starts at x 20, y 0.
        const double module = std::min(W / matrix.width, H / matrix.rows);
        const QPointF origin((W - module * matrix.width) / 2, (H - module * matrix.rows) / 2);
        picture.grid = {QRectF(origin, QSizeF(module * matrix.width, module * matrix.rows)), matrix.width, matrix.rows};
        addRows(picture, matrix, origin, module, std::vector<double>(static_cast<std::size_t>(matrix.rows), module));
        return picture;
    }

    // Bearer bars: a frame 5 modules thick with a 10-module quiet zone inside it on either side.
    const bool bearers = _shape == Shape::LinearWithBearers;
    const double frameModules = bearers ? 5 : 0;
    const double quietModules = bearers ? 10 : 0;
    // With bearers, 100 modules count as 130, so a width of 260 gives a module of 2 and the
    // pattern starts at x 30.
    const double module = W / (matrix.width + 2 * (frameModules + quietModules));
    // The cap keeps at least half of a low picture's height for the bars: at height 30 a frame of
    // 10 shrinks to 7.5, leaving 15.
    const double frame = std::min(frameModules * module, H / 4);
    double total = 0;
    for (double height : matrix.rowHeights)
        total += height;
    std::vector<double> heights;
    // The library's row heights serve only as proportions: 10 and 30 over a free height of 80
    // become 20 and 60.
    for (double height : matrix.rowHeights)
        heights.push_back(height / total * (H - 2 * frame));
    const QPointF origin((frameModules + quietModules) * module, frame);
    picture.grid = {QRectF(origin, QSizeF(module * matrix.width, H - 2 * frame)), matrix.width, 0};
    addRows(picture, matrix, origin, module, heights);
    if (bearers) {
        picture.bars.push_back({QRectF(0, 0, W, frame), true});
        picture.bars.push_back({QRectF(0, H - frame, W, frame), true});
        // The side bars run only between the top and bottom ones, so the corners are not covered
        // twice.
        picture.bars.push_back({QRectF(0, frame, frame, H - 2 * frame), true});
        picture.bars.push_back({QRectF(W - frame, frame, frame, H - 2 * frame), true});
    }
    return picture;
}
