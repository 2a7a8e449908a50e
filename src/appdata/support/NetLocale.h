#pragma once
// The locales the service speaks, in the service's own order; the name goes out as "x-locale".

#include <QString>

enum class NetLocale { zh_CN, zh_TW, en_US };

inline QString netLocaleName(NetLocale locale)
{
    switch (locale) {
    case NetLocale::zh_CN:
        return QStringLiteral("zh_CN");
    case NetLocale::zh_TW:
        return QStringLiteral("zh_TW");
    case NetLocale::en_US:
        break;
    }
    return QStringLiteral("en_US");
}
