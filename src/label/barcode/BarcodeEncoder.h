#pragma once
// An encoder of one symbology with fixed settings: data in, picture out (as bars and text, or as
// SVG text). Made anew for every encoding; data it cannot encode raises BarcodeError.

#include "BarcodePicture.h"

#include <QRgb>
#include <QString>

#include <optional>

struct BarcodeRequest
{
    QString data;
    double width = 0;
    double height = 0;
    bool drawText = true;
    QString fontFamily;
    double fontHeight = 0;
    // Only the RGB part is drawn.
    QRgb color = 0xFF000000;
    // Space between the text and the picture's edge; none means 5 % of the height.
    std::optional<double> textPadding = {};

    double padding() const { return textPadding.value_or(0.05 * height); }
};

class BarcodeEncoder
{
public:
    virtual ~BarcodeEncoder() = default;
    virtual BarcodePicture picture(const BarcodeRequest &request) const = 0;
    QString svg(const BarcodeRequest &request) const { return picture(request).toSvg(); }
};
