/*
 * Refuses data a symbology does not allow by throwing BarcodeError, and works out GS1 check digits
 * and the UPC-E short form. The require functions only test, while withCheckDigit and upcEAsUpcA
 * also return the completed number. The helpers gs1CheckDigit, expandUpcE and compressUpcA do not
 * test for digits or length themselves, so both must be checked before they are called.
 */
#include "BarcodeDataRules.h"

#include "BarcodeSymbology.h"

#include <optional>
#include <string>

namespace BarcodeDataRules {

namespace {

[[noreturn]] void refuse(const char *name, const char *why)
{
    throw BarcodeError(std::string(name) + ": " + why);
}

// Only ASCII 0 to 9 count; QChar::isDigit would also accept digits of other scripts.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// True for empty text as well, so requireDigits tests for that separately.
bool allDigits(QStringView text)
{
    for (QChar c : text) {
        if (!isDigit(c))
            return false;
    }
    return true;
}

bool onlyFrom(const QString &data, QLatin1String extra, bool capitals)
{
    for (QChar c : data) {
        const bool capital = capitals && c >= QLatin1Char('A') && c <= QLatin1Char('Z');
        if (!isDigit(c) && !capital && !extra.contains(c))
            return false;
    }
    return true;
}

} // namespace

QChar gs1CheckDigit(QStringView digits)
{
    int sum = 0;
    // Weights 3 and 1 alternate from the rightmost digit of the body.
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const int value = digits[digits.size() - 1 - i].unicode() - '0';
        sum += (i % 2 == 0) ? 3 * value : value;
    }
    // Body 03600029145 sums to 58, giving 2. The outer modulo turns the 10 that a sum ending in 0
    // leaves into 0.
    return QChar(u'0' + (10 - sum % 10) % 10);
}

QString withCheckDigit(const QString &data, int bodyLength, const char *name)
{
    requireDigits(data, name);
    if (data.size() == bodyLength)
        return data + gs1CheckDigit(data);
    if (data.size() != bodyLength + 1)
        refuse(name, "wrong number of digits");
    if (gs1CheckDigit(QStringView(data).left(bodyLength)) != data.back())
        refuse(name, "wrong check digit");
    return data;
}

void requireDigits(const QString &data, const char *name)
{
    if (data.isEmpty() || !allDigits(data))
        refuse(name, "only digits are allowed");
}

void requireAscii(const QString &data, const char *name)
{
    if (data.isEmpty())
        refuse(name, "no data");
    for (QChar c : data) {
        if (c.unicode() >= 128)
            refuse(name, "only ASCII characters are allowed");
    }
}

void requireCode39(const QString &data)
{
    if (data.isEmpty() || !onlyFrom(data, QLatin1String(" -.$/+%"), true))
        refuse("Code 39", "only digits, capitals, space and - . $ / + % are allowed");
}

void requireCodabar(const QString &data)
{
    // Capitals are off here, so data that brings its own start or stop letter is refused.
    if (data.isEmpty() || !onlyFrom(data, QLatin1String("-$:/.+"), false))
        refuse("Codabar", "only digits and - $ : / . + are allowed; start and stop are added");
}

void requireInterleaved(const QString &data)
{
    requireDigits(data, "ITF");
    // Zero is even, but requireDigits has already refused empty data.
    if (data.size() % 2 != 0)
        refuse("ITF", "an even number of digits is required");
}

QString expandUpcE(QChar numberSystem, QStringView body)
{
    const QString b = body.toString();
    const QChar last = b[5];
    QString middle;
    // The sixth body digit picks where the zeros go back in, and each layout gives ten digits:
    // 123450 becomes 1200000345, 123453 becomes 1230000045, 123454 becomes 1234000005 and 123456
    // becomes 1234500006.
    if (last == u'0' || last == u'1' || last == u'2')
        middle = b.left(2) + last + QStringLiteral("0000") + b.mid(2, 3);
    else if (last == u'3')
        middle = b.left(3) + QStringLiteral("00000") + b.mid(3, 2);
    else if (last == u'4')
        middle = b.left(4) + QStringLiteral("00000") + b[4];
    else
        middle = b.left(5) + QStringLiteral("0000") + last;
    const QString body11 = numberSystem + middle;
    return body11 + gs1CheckDigit(body11);
}

// Two bodies can stand for one number: 120453 and 120450 both expand to 1200000045 after the
// number system, and this returns 120450.
std::optional<QString> compressUpcA(const QString &upcA)
{
    const QString manufacturer = upcA.mid(1, 5);
    const QString product = upcA.mid(6, 5);
    QString body;
    // The order matters, as a manufacturer part ending in 000 would also pass the two tests after
    // this one. Parts 12000 and 00345 become 123450.
    if (manufacturer.mid(2, 3) == QLatin1String("000") || manufacturer.mid(2, 3) == QLatin1String("100")
        || manufacturer.mid(2, 3) == QLatin1String("200")) {
        if (product.left(2) == QLatin1String("00"))
            body = manufacturer.left(2) + product.mid(2, 3) + manufacturer[2];
    } else if (manufacturer.mid(3, 2) == QLatin1String("00")) {
        if (product.left(3) == QLatin1String("000"))
            body = manufacturer.left(3) + product.mid(3, 2) + QLatin1Char('3');
    } else if (manufacturer[4] == u'0') {
        if (product.left(4) == QLatin1String("0000"))
            body = manufacturer.left(4) + product[4] + QLatin1Char('4');
    } else if (product.left(4) == QLatin1String("0000") && product[4] >= u'5') {
        // A last digit below 5 gets no body here, because 0 to 4 select the other layouts when
        // expanded.
        body = manufacturer + product[4];
    }
    // Only a body that expands back to the very same number stands for it.
    if (body.isEmpty() || expandUpcE(upcA[0], body) != upcA)
        return std::nullopt;
    return body;
}

QString upcEAsUpcA(const QString &data)
{
    requireDigits(data, "UPC-E");
    QString upcA;
    if (data.size() <= 8) {
        if (data.size() < 6)
            refuse("UPC-E", "6 to 8 digits are required");
        // Six digits carry no number system, so 0 is assumed.
        const QChar numberSystem = data.size() == 6 ? QLatin1Char('0') : data[0];
        if (numberSystem != u'0' && numberSystem != u'1')
            refuse("UPC-E", "the number system must be 0 or 1");
        upcA = expandUpcE(numberSystem, QStringView(data).mid(data.size() == 6 ? 0 : 1, 6));
        // Seven digits bring no check digit to compare; expandUpcE has worked it out.
        if (data.size() == 8 && upcA.back() != data.back())
            refuse("UPC-E", "wrong check digit");
    } else {
        upcA = withCheckDigit(data, 11, "UPC-E");
    }
    // Needed for the 11 and 12 digit forms; the short forms were tested above.
    if (upcA[0] != u'0' && upcA[0] != u'1')
        refuse("UPC-E", "the number system must be 0 or 1");
    if (!compressUpcA(upcA))
        refuse("UPC-E", "the number does not compress to UPC-E");
    return upcA;
}

} // namespace BarcodeDataRules
