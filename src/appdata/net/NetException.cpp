/*
 * Turns each failed exchange into one error value and decides how the user hears of it. A
 * connection failure gets code -1 and a text for its kind; a bad response is read first as the
 * service's envelope and only then by its HTTP status. Code 1 ties the two halves together:
 * fromClientError gives it to an envelope error, and endsSignIn and showException test for it
 * before they use serviceCode or msg.
 */
#include "NetException.h"

#include "AppHost.h"
#include "JsonText.h"
#include "NetJsonExtension.h"
#include "NetResponse.h"
#include "SessionToken.h"
#include "SignInEnd.h"

namespace {

NetException make(NetException::Kind kind, qint64 code, const QString &msg)
{
    NetException error;
    error.kind = kind;
    error.code = code;
    error.msg = msg;
    return error;
}

// Of the listed statuses only 400 becomes BadRequest; the rest, 500 to 505 included, become
// Unauthorised, so that kind alone does not say that a sign-in ended. An unlisted status such as
// 429 keeps its number and takes the reply's reason phrase.
NetException fromStatus(int status, const QString &statusMessage)
{
    using K = NetException::Kind;
    switch (status) {
    case 400:
        return make(K::BadRequest, 400, QStringLiteral("请求语法错误"));
    case 401:
        return make(K::Unauthorised, 401, QStringLiteral("没有权限"));
    case 403:
        return make(K::Unauthorised, 403, QStringLiteral("服务器拒绝执行"));
    case 404:
        return make(K::Unauthorised, 404, QStringLiteral("无法连接服务器"));
    case 405:
        return make(K::Unauthorised, 405, QStringLiteral("请求方法被禁止"));
    case 500:
        return make(K::Unauthorised, 500, QStringLiteral("服务器内部错误"));
    case 502:
        return make(K::Unauthorised, 502, QStringLiteral("无效的请求"));
    case 503:
        return make(K::Unauthorised, 503, QStringLiteral("服务器异常"));
    case 505:
        return make(K::Unauthorised, 505, QStringLiteral("不支持HTTP协议请求"));
    default:
        return make(K::General, status, statusMessage.isEmpty() ? NetException::unknownMessage() : statusMessage);
    }
}

} // namespace

QString NetException::unknownMessage()
{
    return QStringLiteral("未知错误");
}

NetException NetException::unknown(qint64 code)
{
    return make(Kind::General, code, unknownMessage());
}

NetException NetException::fromClientError(const NetFailure &failure)
{
    switch (failure.kind) {
    case NetFailure::Kind::ConnectTimeout:
        return make(Kind::BadRequest, -1, QStringLiteral("连接超时"));
    case NetFailure::Kind::SendTimeout:
        return make(Kind::BadRequest, -1, QStringLiteral("请求超时"));
    case NetFailure::Kind::ReceiveTimeout:
        return make(Kind::BadRequest, -1, QStringLiteral("响应超时"));
    case NetFailure::Kind::Cancelled:
        return make(Kind::BadRequest, -1, QStringLiteral("请求取消"));
    case NetFailure::Kind::Connection:
        return make(Kind::General, -1, failure.connectionMessage);
    case NetFailure::Kind::BadResponse:
        break;
    }
    // The service reports an ended sign-in as an HTTP error whose body is an envelope with err 1.
    const std::optional<Json> body = jsontext::decode(std::string_view(failure.body.constData(), size_t(failure.body.size())));
    // readErr accepts a number written as text too, so a body with err "1" also counts. Any other
    // body falls through to the HTTP status.
    if (body && body->is_object() && NetResponse::readErr(*body) == 1) {
        NetException error = make(Kind::General, 1, NetJsonExtension::getString(*body, "msg"));
        error.serviceCode = NetJsonExtension::getString(*body, "code");
        return error;
    }
    if (failure.status == 0)
        return unknown();
    return fromStatus(failure.status, failure.statusMessage);
}

bool NetException::endsSignIn() const
{
    return code == 1 && (serviceCode == u"KICK_OUT" || serviceCode == u"NO_LOGIN");
}

void NetException::showException(const NetException &error)
{
    const bool signedIn = !SessionToken::getToken().isEmpty();
    // Without a token there is no sign-in to end, so a KICK_OUT then goes on to the toasts below.
    if (signedIn && error.endsSignIn()) {
        endSignIn([] { AppHost::openLoginDialog(); });
        return;
    }
    // Only the service's own words are shown. The text made for a timeout or a 404 stays in msg,
    // and the user sees the general translated one.
    if (error.code == 1 && !error.msg.isEmpty()) {
        AppHost::showToast(error.msg);
        return;
    }
    AppHost::showToast(AppHost::tr(QStringLiteral("dialog_net_error")));
}
