#pragma once
// Puts the service's headers on every request of the service connection, in their fixed order.

#include "JsonText.h"

#include <QNetworkRequest>
#include <QString>

class NetInterceptor
{
public:
    static void onRequest(QNetworkRequest &request);
    // Base64 (standard alphabet, padded) of the text's UTF-8 bytes; the empty text stays empty.
    static QString convertData(const QString &text);

    // The application version and device description read at start; until set, the project version and the
    // description of this computer.
    static void setStartInfo(const QString &appVersion, const Json &deviceInfo);
    static QString appVersion();
    static Json deviceInfo();
};
