#pragma once
// Redirects of web requests, checked hop by hop. Qt's default policy follows a redirect to any host
// of the same scheme and sends every header of the request along, credentials included; a request
// prepared here follows a redirect only when its caller's rule accepts the next address.

#include <QUrl>

#include <functional>

class QNetworkReply;
class QNetworkRequest;

namespace WebRedirects {

// Makes every redirect of the request wait for the check of followOnly; give its reply to followOnly.
void askBeforeFollowing(QNetworkRequest &request);
// Follows a redirect of the reply only when `allowed` accepts its target (made absolute against the
// address it came from); any other redirect aborts the reply, which then fails.
void followOnly(QNetworkReply *reply, std::function<bool(const QUrl &target)> allowed);

// Scheme, host and port (the scheme's default when none is given) are the same.
bool isSameOrigin(const QUrl &a, const QUrl &b);

} // namespace WebRedirects
