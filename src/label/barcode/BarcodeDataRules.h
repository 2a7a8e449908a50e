#pragma once
// The checks that stand in front of the encoder library. The library is lenient (it pads short
// EAN data, takes five digits as an add-on, upper-cases Code 39, takes Latin-1 in Code 128); these
// rules refuse what the symbologies do not allow. Each throws BarcodeError saying why.

#include <QString>

namespace BarcodeDataRules {

// The GS1 modulo-10 check digit of `digits`.
QChar gs1CheckDigit(QStringView digits);
// `bodyLength` digits get their check digit appended; `bodyLength` + 1 digits must already end
// with the right one. Anything else is refused; `name` goes into the message.
QString withCheckDigit(const QString &data, int bodyLength, const char *name);

void requireDigits(const QString &data, const char *name);
// Every character a code point below 128.
void requireAscii(const QString &data, const char *name);
// Digits, capitals, space and - . $ / + %.
void requireCode39(const QString &data);
// Digits and - $ : / . + (the start and stop characters are added by the encoder).
void requireCodabar(const QString &data);
// An even, non-zero number of digits.
void requireInterleaved(const QString &data);

// UPC-E zero suppression between the 12-digit UPC-A form (number system 0 or 1) and the six-digit
// UPC-E body.
QString expandUpcE(QChar numberSystem, QStringView body);
// The six-digit body, or nothing when the number does not compress.
std::optional<QString> compressUpcA(const QString &upcA);

// The 12-digit UPC-A form of UPC-E data: 6 to 8 digits are body, number system + body, or number
// system + body + check digit; 11 or 12 digits are the UPC-A form itself. It must begin with 0 or
// 1, carry a right check digit and compress to UPC-E.
QString upcEAsUpcA(const QString &data);

} // namespace BarcodeDataRules
