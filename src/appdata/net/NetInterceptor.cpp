/*
 * Gives a request the headers that describe the application, its locale, the time and the machine,
 * and adds the token only for the origin that issued it. The version and device description live
 * in one record for the whole process: setStartInfo fills it, and onRequest reads it through
 * appVersion and deviceInfo.
 */
#include "NetInterceptor.h"

#include "CacheUtil.h"
#include "AppVersion.h"
#include "DeviceInfo.h"
#include "LocaleUtil.h"
#include "SessionToken.h"
#include "TimeUtil.h"
#include "WebRedirects.h"

#include <optional>

namespace {

struct StartInfo
{
    QString appVersion = QStringLiteral(VELLORA_VERSION);
    std::optional<Json> deviceInfo;
};

StartInfo &startInfo()
{
    static StartInfo info;
    return info;
}

void setHeader(QNetworkRequest &request, const char *name, const QString &value)
{
    request.setRawHeader(QByteArray(name), value.toUtf8());
}

} // namespace

QString NetInterceptor::convertData(const QString &text)
{
    // Base64 output is plain ASCII, so Latin-1 loses nothing, and a description with any script in
    // it fits a header. The text "A" becomes "QQ==".
    return QString::fromLatin1(text.toUtf8().toBase64());
}

void NetInterceptor::setStartInfo(const QString &appVersion, const Json &deviceInfo)
{
    startInfo().appVersion = appVersion.isEmpty() ? QStringLiteral(VELLORA_VERSION) : appVersion;
    startInfo().deviceInfo = deviceInfo;
}

QString NetInterceptor::appVersion()
{
    return startInfo().appVersion;
}

Json NetInterceptor::deviceInfo()
{
    // Read from the system once, on first need, and kept; a later setStartInfo replaces it.
    if (!startInfo().deviceInfo)
        startInfo().deviceInfo = DeviceInfo::systemDeviceInfo();
    return *startInfo().deviceInfo;
}

void NetInterceptor::onRequest(QNetworkRequest &request)
{
    setHeader(request, "x-app", QStringLiteral("vellora"));
    setHeader(request, "x-locale", netLocaleName(LocaleUtil::getNetLocale()));
    setHeader(request, "x-locale-fallback", QStringLiteral("en_US"));
    setHeader(request, "x-time", QString::number(TimeUtil::now_timestamp()));
    setHeader(request, "x-platform", QStringLiteral("DESKTOP"));
    if (!CacheUtil::getFirst()) {
        setHeader(request, "x-app-version", appVersion());
        setHeader(request, "x-device-info", convertData(jsontext::encodeToString(deviceInfo())));
    }
    // Only to the service that issued the token, even if the address moved without the sign-in.
    const QString token = SessionToken::getToken();
    const std::optional<QString> issuer = SessionToken::tokenAddress();
    // A token with no recorded issuer is not sent at all.
    if (!token.isEmpty() && issuer && WebRedirects::isSameOrigin(QUrl(*issuer), request.url()))
        setHeader(request, "Authorization", token);
}
