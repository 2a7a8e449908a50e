#pragma once
// The symbologies a barcode node can store, by the names the document uses, and the error every
// encoder raises for data it cannot encode.

#include "StoredEnum.h"

#include <stdexcept>

enum class BarcodeSymbology {
    CodeITF16, CodeITF14, CodeEAN13, CodeEAN8, CodeEAN5, CodeEAN2, CodeISBN, Code39, Code93, CodeUPCA, CodeUPCE,
    Code128, GS128, Telepen, QrCode, Codabar, PDF417, DataMatrix, Aztec, Rm4scc, Itf
};

namespace storednames {
inline constexpr std::array barcodeSymbology{
    "CodeITF16", "CodeITF14", "CodeEAN13", "CodeEAN8", "CodeEAN5", "CodeEAN2", "CodeISBN", "Code39", "Code93",
    "CodeUPCA", "CodeUPCE", "Code128", "GS128", "Telepen", "QrCode", "Codabar", "PDF417", "DataMatrix", "Aztec",
    "Rm4scc", "Itf"};
} // namespace storednames

template <> struct StoredEnum<BarcodeSymbology> : NamedEnum<BarcodeSymbology, storednames::barcodeSymbology> {};

// Data a symbology cannot encode; the text says why.
class BarcodeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
