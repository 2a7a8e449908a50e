/*
 * Turns a stored symbology record into JSON and back, and picks the encoder that will draw it. The
 * encoder is chosen in two ways: some symbologies go to wrapper classes that take the caller's
 * text settings, the others to a LibraryBarcode set up with a zint symbology and, for linear
 * codes, a function that prepares the data. Content is not looked at while an encoder is being
 * chosen; the preparation functions refuse bad text by throwing when they are run. Two shared
 * lists at the end supply the default records.
 */
#include "LvBarcodeType.h"

#include "AlignedBarcodes.h"
#include "BarcodeDataRules.h"
#include "EanUpcBarcodes.h"
#include "LabelJsonUtil.h"
#include "LibraryBarcode.h"

#include <zint.h>

namespace {

using Shape = LibraryBarcode::Shape;

// Returns the body together with its check digit as one byte per digit. With a bodyLength of 15
// the result has 16 digits, an even count, which interleaved 2 of 5 needs because it encodes
// digits in pairs.
QByteArray digitsWithCheck(const QString &data, int bodyLength, const char *name)
{
    return BarcodeDataRules::withCheckDigit(data, bodyLength, name).toLatin1();
}

// The characters are checked before the count, so text with letters in it is reported as such even
// when its length is wrong too. "1234" for EAN-5 passes the first check and throws at the second,
// since 4 is not 5.
QByteArray exactDigits(const QString &data, int length, const char *name)
{
    BarcodeDataRules::requireDigits(data, name);
    if (data.size() != length)
        throw BarcodeError(std::string(name) + ": wrong number of digits");
    return data.toLatin1();
}

QByteArray ascii(const QString &data, const char *name)
{
    // The check has to come before the conversion: toLatin1 does not report characters it cannot
    // represent, it replaces them.
    BarcodeDataRules::requireAscii(data, name);
    return data.toLatin1();
}

// Only stores the preparation function in the encoder. No data exists yet at this point, so
// building a preset says nothing about whether the content will be accepted.
std::unique_ptr<BarcodeEncoder> linearPreset(int symbology, LibraryBarcode::Preparation prepare,
                                             Shape shape = Shape::Linear)
{
    return std::make_unique<LibraryBarcode>(ZintSettings{.symbology = symbology}, shape, std::move(prepare));
}

// For wrappers whose constructor takes a text position only. The caller's alignment therefore has
// no effect on the EAN-13, EAN-8, UPC-A and UPC-E codes built through it.
template <typename Wrapper>
std::unique_ptr<BarcodeEncoder> wrapper(LvBarcodeTextPosition position)
{
    return std::make_unique<Wrapper>(position);
}

template <typename Wrapper>
std::unique_ptr<BarcodeEncoder> aligned(LvBarcodeTextAlign align, LvBarcodeTextPosition position)
{
    return std::make_unique<Wrapper>(align, position);
}

// Takes the minimum before the maximum, while the struct declares maxLength before minLength; the
// return line swaps them back. A single length is thus a minimum: Codabar's 2 means at least 2
// characters, with no upper limit.
LvBarcodeType record(BarcodeSymbology type, const char *name, std::optional<int> minLength = std::nullopt,
                     std::optional<int> maxLength = std::nullopt)
{
    return LvBarcodeType{type, QString::fromLatin1(name), maxLength, minLength};
}

} // namespace

LvBarcodeType LvBarcodeType::fromJson(const Json &map)
{
    LabelJsonUtil::requireObject(map, "lv_type");
    LvBarcodeType type;
    type.type = enumFromName<BarcodeSymbology>(LabelJsonUtil::readString(map, "type")).value_or(BarcodeSymbology::Code128);
    const std::optional<QString> name = LabelJsonUtil::readString(map, "name");
    if (!name)
        throw LabelJsonError("lv_type: \"name\" must be a text");
    type.name = *name;
    if (const auto length = LabelJsonUtil::readInteger(map, "max_length"))
        type.maxLength = static_cast<int>(*length);
    if (const auto length = LabelJsonUtil::readInteger(map, "min_length"))
        type.minLength = static_cast<int>(*length);
    return type;
}

Json LvBarcodeType::toJson() const
{
    // Both length keys are written in every case, with null standing for "no limit".
    Json json = Json::object();
    json["type"] = jsontext::fromQString(storedName(type));
    json["name"] = jsontext::fromQString(name);
    json["max_length"] = maxLength ? Json(*maxLength) : Json();
    json["min_length"] = minLength ? Json(*minLength) : Json();
    return json;
}

// Depends on `type` alone; the name and the length limits play no part. The text settings reach
// only the wrapper classes, not the library presets.
std::unique_ptr<BarcodeEncoder> LvBarcodeType::getBarcode(LvBarcodeTextAlign textAlign,
                                                          LvBarcodeTextPosition textPosition) const
{
    switch (type) {
    case BarcodeSymbology::CodeITF16:
        // The library has no ITF-16 preset: interleaved 2 of 5 over 15 digits and their check digit.
        return linearPreset(BARCODE_C25INTER, [](const QString &data) { return digitsWithCheck(data, 15, "ITF-16"); },
                            Shape::LinearWithBearers);
    case BarcodeSymbology::CodeITF14:
        // The library's ITF-14 preset works out the check digit itself, so the 14th digit added by
        // the helper is cut off again and 13 digits are passed on.
        return linearPreset(BARCODE_ITF14, [](const QString &data) { return digitsWithCheck(data, 13, "ITF-14").left(13); },
                            Shape::LinearWithBearers);
    case BarcodeSymbology::CodeEAN13:
        return wrapper<LvBarcodeEan13>(textPosition);
    case BarcodeSymbology::CodeEAN8:
        return wrapper<LvBarcodeEan8>(textPosition);
    case BarcodeSymbology::CodeEAN5:
        // One library symbology serves both add-on codes and tells them apart by the number of
        // digits, so the exact length is what selects EAN-5 here and EAN-2 below.
        return linearPreset(BARCODE_EANX, [](const QString &data) { return exactDigits(data, 5, "EAN-5"); });
    case BarcodeSymbology::CodeEAN2:
        return linearPreset(BARCODE_EANX, [](const QString &data) { return exactDigits(data, 2, "EAN-2"); });
    case BarcodeSymbology::CodeISBN:
        // Checked as ASCII rather than as digits because the check character of a ten-character
        // ISBN can be the letter X.
        return linearPreset(BARCODE_ISBNX, [](const QString &data) { return ascii(data, "ISBN"); });
    case BarcodeSymbology::Code39:
        return aligned<LvBarcodeCode39>(textAlign, textPosition);
    case BarcodeSymbology::Code93:
        return aligned<LvBarcodeCode93>(textAlign, textPosition);
    case BarcodeSymbology::CodeUPCA:
        return wrapper<LvBarcodeUpcA>(textPosition);
    case BarcodeSymbology::CodeUPCE:
        return wrapper<LvBarcodeUpcE>(textPosition);
    case BarcodeSymbology::Code128:
        return aligned<LvBarcodeCode128>(textAlign, textPosition);
    case BarcodeSymbology::GS128:
        return linearPreset(BARCODE_GS1_128, [](const QString &data) { return ascii(data, "GS1-128"); });
    case BarcodeSymbology::Telepen:
        return linearPreset(BARCODE_TELEPEN, [](const QString &data) { return ascii(data, "Telepen"); });
    case BarcodeSymbology::QrCode:
        return std::make_unique<LibraryBarcode>(LibraryBarcode::matrix(BARCODE_QRCODE, 1));
    case BarcodeSymbology::Codabar:
        return aligned<LvBarcodeCodabar>(textAlign, textPosition);
    case BarcodeSymbology::PDF417:
        return std::make_unique<LibraryBarcode>(LibraryBarcode::matrix(BARCODE_PDF417, 2));
    case BarcodeSymbology::DataMatrix:
        // No error correction level is passed: in Data Matrix it follows from the symbol size.
        return std::make_unique<LibraryBarcode>(LibraryBarcode::matrix(BARCODE_DATAMATRIX));
    case BarcodeSymbology::Aztec:
        // Level 3 is the library's 36 % + 3 codewords, the first at or above 33 %.
        return std::make_unique<LibraryBarcode>(LibraryBarcode::matrix(BARCODE_AZTEC, 3));
    case BarcodeSymbology::Rm4scc:
        return linearPreset(BARCODE_RM4SCC, [](const QString &data) { return ascii(data, "RM4SCC"); });
    case BarcodeSymbology::Itf:
        return aligned<LvBarcodeItf>(textAlign, textPosition);
    }
    // Reached only by a value that no case names. The switch has no default label, so compilers
    // can warn when a new symbology is added without a case.
    return aligned<LvBarcodeCode128>(textAlign, textPosition);
}

QList<LvBarcodeType> LvBarcodeType::defBarcodeTypes()
{
    // Every code read without its own type record starts from the first: made once, shared.
    static const QList<LvBarcodeType> types{
        record(BarcodeSymbology::Code128, "CODE128", std::nullopt, 80),
        record(BarcodeSymbology::Code39, "CODE39", std::nullopt, 80),
        record(BarcodeSymbology::Code93, "CODE93", std::nullopt, 80),
        record(BarcodeSymbology::Codabar, "CODABAR", 2),
        record(BarcodeSymbology::CodeEAN13, "EAN13", 13, 13),
        record(BarcodeSymbology::CodeEAN8, "EAN8", std::nullopt, 8),
        record(BarcodeSymbology::CodeUPCA, "UPC-A", 11, 12),
        record(BarcodeSymbology::CodeUPCE, "UPC-E", std::nullopt, 8),
        record(BarcodeSymbology::Itf, "ITF", std::nullopt, 80),
    };
    // The copy shares its storage with the static list until a caller changes it, so editing the
    // returned list leaves the defaults as they are.
    return types;
}

QList<LvBarcodeType> LvBarcodeType::defQrcodeTypes()
{
    static const QList<LvBarcodeType> types{
        record(BarcodeSymbology::QrCode, "QR-CODE"),
        record(BarcodeSymbology::PDF417, "PDF417"),
        record(BarcodeSymbology::DataMatrix, "DATA_MATRIX"),
        record(BarcodeSymbology::Aztec, "AZTEC"),
    };
    return types;
}
