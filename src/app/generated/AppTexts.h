#pragma once
// The application's text tables as written: key/text rows in UTF-8, one source file per locale.
// Every table lists the same keys in the same order.

#include <span>

struct AppText
{
    const char *key;
    const char *text;
};

std::span<const AppText> enUsTexts();
std::span<const AppText> ruRuTexts();
std::span<const AppText> zhCnTexts();
std::span<const AppText> zhTwTexts();
