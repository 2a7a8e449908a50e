#include "CodeOnDots.h"

#include "InfiniteCanvasController.h"

#include <cmath>

namespace {

constexpr double millimetresPerInch = 25.4;
constexpr double minimumLabelMm = 15;
// Wider than any symbology asks for (EAN-13: 11 modules on its left).
constexpr int quietModules = 12;

} // namespace

LvBarcodeType symbologyNamed(const QString &name)
{
    for (const LvBarcodeType &type : LvBarcodeType::defBarcodeTypes() + LvBarcodeType::defQrcodeTypes()) {
        if (type.name == name)
            return type;
    }
    return {};
}

CodeOnDots codeOnDots(const QString &symbology, const QString &data, double dotsPerInch, int dots)
{
    BarcodeNode::Options code;
    code.barcodeType = symbologyNamed(symbology);
    const bool matrix = LvBarcodeType::defQrcodeTypes().contains(code.barcodeType);
    code.code = matrix ? NodeCode::Qrcode : NodeCode::Barcode;
    code.content = data;

    // The encoder's picture at a trial width tells the modules across and the margins beside them
    // (the human-readable text's), which do not grow with the width.
    const double trialWidth = 300;
    const double height = matrix ? trialWidth : 60;
    const BarcodePicture trial = code.barcodeType.getBarcode(code.textAlign, code.textPosition)
                                     ->picture(BarcodeRequest{.data = data,
                                                              .width = trialWidth,
                                                              .height = height,
                                                              .fontFamily = BarcodeNode::defaultFontFamily,
                                                              .fontHeight = code.fontHeight});
    const double unitsPerDot = InfiniteCanvasController::defaultUnitScale * millimetresPerInch / dotsPerInch;
    const double module = dots * unitsPerDot;
    const double width = trialWidth - trial.grid.area.width() + trial.grid.columns * module;
    const QSizeF size(width, matrix ? width : height);
    const double quiet = quietModules * module;
    const auto labelLength = [](double units) {
        return std::max(minimumLabelMm, std::ceil(units / InfiniteCanvasController::defaultUnitScale * 10) / 10);
    };
    const QSizeF label(labelLength(size.width() + 2 * quiet), labelLength(size.height() + 2 * quiet));
    // In the middle of the label, where a reader looks first.
    code.node.canvas.size = size;
    code.node.canvas.offset =
        QPointF((label.width() * InfiniteCanvasController::defaultUnitScale - size.width()) / 2,
                (label.height() * InfiniteCanvasController::defaultUnitScale - size.height()) / 2);
    return {code, label};
}
