/*
 * Matches the text against one pattern anchored at both ends, built on the first call and kept for
 * later ones.
 */
#include "WebAddress.h"

#include <QRegularExpression>

bool WebAddress::isWebAddress(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^((([Hh][Tt][Tt][Pp][Ss]?)|([Ff][Tt][Pp][Ss]?)):\/\/)?(www|[a-zA-Z0-9]).[a-zA-Z0-9\-\.]+\.[a-zA-Z]{2,6}(:[0-9]{1,5})*(\/($|[a-zA-Z0-9\.\,\;\?\'\\\+&%\$#\=~_\-]+))*$)"));
    return pattern.match(text).hasMatch();
}

