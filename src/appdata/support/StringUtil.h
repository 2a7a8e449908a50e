#pragma once
// Checks of simple texts entered in the account forms.

#include <QString>

class StringUtil
{
public:
    // 6 to 12 characters, at least one digit and one Latin letter.
    static bool isPwd(const QString &text);
};
