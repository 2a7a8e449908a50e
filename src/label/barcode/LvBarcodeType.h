#pragma once
// The symbology record a barcode node stores under "lv_type": which symbology, the name the editor
// lists it under and the content lengths it allows (carried, not checked here). It also chooses the
// encoder for its symbology.

#include "BarcodeEncoder.h"
#include "BarcodeSymbology.h"
#include "JsonText.h"
#include "LabelEnums.h"

#include <QList>

#include <memory>
#include <optional>

struct LvBarcodeType
{
    BarcodeSymbology type = BarcodeSymbology::Code128;
    QString name;
    std::optional<int> maxLength;
    std::optional<int> minLength;

    // A missing or unknown "type" reads as Code 128; a missing or non-text "name" throws
    // LabelJsonError.
    static LvBarcodeType fromJson(const Json &map);
    Json toJson() const;

    // Never fails: every symbology has an encoder.
    std::unique_ptr<BarcodeEncoder> getBarcode(LvBarcodeTextAlign textAlign, LvBarcodeTextPosition textPosition) const;

    // The one-dimensional symbologies the editor offers, then the two-dimensional ones; new
    // records on every call.
    static QList<LvBarcodeType> defBarcodeTypes();
    static QList<LvBarcodeType> defQrcodeTypes();

    bool operator==(const LvBarcodeType &) const = default;
};
