/*
 * Holds each redirect until a caller's rule has judged it. The request must be prepared before it
 * is sent, because the reply then waits for `redirectAllowed` or an abort.
 */
#include "WebRedirects.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

int portOf(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.port(scheme == u"https" ? 443 : scheme == u"http" ? 80 : -1);
}

} // namespace

void WebRedirects::askBeforeFollowing(QNetworkRequest &request)
{
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
}

void WebRedirects::followOnly(QNetworkReply *reply, std::function<bool(const QUrl &target)> allowed)
{
    // The reply is also the connection's context, so the rule is released with it.
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, allowed = std::move(allowed)](const QUrl &target) {
        if (allowed(reply->url().resolved(target)))
            emit reply->redirectAllowed();
        else
            reply->abort();
    });
}

bool WebRedirects::isSameOrigin(const QUrl &a, const QUrl &b)
{
    // An invalid or hostless address matches nothing, not even itself.
    return a.isValid() && b.isValid() && !a.host().isEmpty() && a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
           && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && portOf(a) == portOf(b);
}
