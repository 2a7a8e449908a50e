#pragma once
// GET of a picture from the web through one process-wide HTTP client. Only https addresses are
// fetched (http only on a loopback host); a redirect must keep the scheme and pass the same test;
// answers are not decompressed and stop at the download limit; a fetch is asked for on the
// application's thread. Anything else fails the future with a WebFetchError.

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QPair>
#include <QUrl>

#include <functional>
#include <stdexcept>

class WebFetchError : public std::runtime_error
{
public:
    WebFetchError(const std::string &what, int status = 0) : std::runtime_error(what), _status(status) {}
    // The HTTP status of the answer; 0 when there was none.
    int status() const { return _status; }

private:
    int _status;
};

namespace WebFetch {

using Headers = QList<QPair<QByteArray, QByteArray>>;
// Bytes received so far and the total expected (-1 when unknown).
using Progress = std::function<void(qint64 received, qint64 total)>;

// The answer's body when the status is 200.
QFuture<QByteArray> get(const QUrl &url, const Headers &headers = {}, Progress progress = nullptr);

} // namespace WebFetch
