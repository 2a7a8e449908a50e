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

// The most characters a code of any symbology holds: the digits of the largest QR code at the
// lowest error correction. Every other symbology holds fewer, and a character other than a digit
// takes more room.
inline constexpr int maxCodeCharacters = 7089;

// Data a symbology cannot encode; the text says why.
class BarcodeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
