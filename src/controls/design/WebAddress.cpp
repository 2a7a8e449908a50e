#include "WebAddress.h"

#include <QHostAddress>
#include <QRegularExpression>

bool WebAddress::isWebAddress(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^((([Hh][Tt][Tt][Pp][Ss]?)|([Ff][Tt][Pp][Ss]?)):\/\/)?(www|[a-zA-Z0-9]).[a-zA-Z0-9\-\.]+\.[a-zA-Z]{2,6}(:[0-9]{1,5})*(\/($|[a-zA-Z0-9\.\,\;\?\'\\\+&%\$#\=~_\-]+))*$)"));
    return pattern.match(text).hasMatch();
}

bool WebAddress::isFetchable(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https")
        return true;
    if (scheme != u"http")
        return false;
    if (url.host().compare(u"localhost", Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(url.host());
    return !address.isNull() && address.isLoopback();
}
