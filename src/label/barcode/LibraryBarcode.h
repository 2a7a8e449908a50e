#pragma once
// Symbologies drawn straight from the library's module pattern, without human-readable text: the
// two-dimensional codes, fitted into the picture with square modules and centred, and the
// one-dimensional presets the editor does not offer, stretched over the picture.

#include "BarcodeEncoder.h"
#include "BarcodePicture.h"
#include "ZintModules.h"

#include <functional>

class LibraryBarcode : public BarcodeEncoder
{
public:
    enum class Shape { Matrix, Linear, LinearWithBearers };
    // Checks or rewrites the data before the library sees it; throws BarcodeError.
    using Preparation = std::function<QByteArray(const QString &data)>;

    LibraryBarcode(ZintSettings settings, Shape shape, Preparation prepare);

    BarcodePicture picture(const BarcodeRequest &request) const override;

    // The two-dimensional codes; text that is not ASCII is encoded as UTF-8 under ECI 26.
    static LibraryBarcode matrix(int symbology, int option1 = -1);

private:
    ZintSettings _settings;
    Shape _shape;
    Preparation _prepare;
};
