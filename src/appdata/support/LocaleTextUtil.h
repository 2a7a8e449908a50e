#pragma once
// The captions of the sign-in dialog's two tabs, which follow the interface locale.

#include <QString>

class LocaleTextUtil
{
public:
    static void loadData();
    static QString codeLoginCaption();
    static QString passwordLoginCaption();
};
