/*
 * Builds the base string table that language classes start from. A subclass supplies its codes
 * through the two virtual methods, and an override of toJson calls this one first, then sets its
 * own entries so that they win.
 */
#include "LabelLocalizationsString.h"

StringTable LabelLocalizationsString::toJson() const
{
    StringTable table;
    // Both codes come from the subclass, even in this base call. LabelLocalizationsDelegate
    // compares "country_code" with the locale's upper-case territory code, so "CN" matches and
    // "cn" does not.
    table.set(QStringLiteral("language_code"), languageCode());
    table.set(QStringLiteral("country_code"), countryCode());
    table.set(QStringLiteral("code123_hint_text"), QStringLiteral("限定 80 位，只接受 SACII 字符"));
    table.set(QStringLiteral("code39_hint_text"), QStringLiteral("限定 80 位，只接受数字、大写字母以及+-*/%$."));
    table.set(QStringLiteral("code93_hint_text"), QStringLiteral("限定 80 位，只接受数字、大写字母、空格以及+-*/%$."));
    // The encoder adds the start and stop characters itself, so the hint asks for the data alone.
    table.set(QStringLiteral("codabar_hint_text"),
              QStringLiteral("限定大于 2 位数，只接受 0-9 以及 -$:/.+ 字符，开始和结尾字符由系统自动添加"));
    table.set(QStringLiteral("ean13_hint_text"), QStringLiteral("限定长度为 13 的数字，且符合条码规定"));
    table.set(QStringLiteral("ean8_hint_text"), QStringLiteral("限定长度为 8 的数字"));
    table.set(QStringLiteral("upca_hint_text"), QStringLiteral("限定长度为 11 或者 12 的数字"));
    table.set(QStringLiteral("upce_hint_text"), QStringLiteral("限定长度为 8 的数字"));
    table.set(QStringLiteral("itf_hint_text"), QStringLiteral("限定偶数位，限定 80 位"));
    table.set(QStringLiteral("barcode_error"), QStringLiteral("不支持该数据格式"));
    return table;
}
