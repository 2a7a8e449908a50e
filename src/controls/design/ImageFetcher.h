#pragma once
// Fetches pictures for the kit's image views: one process-wide HTTP client with a disk cache. Only
// https addresses (and http on a loopback host) are fetched, also across redirects; the answer
// must be 200 with a body of at most `maxBytes`.

#include <QByteArray>
#include <QUrl>

#include <functional>
#include <optional>

class QObject;

namespace ImageFetcher {

inline constexpr qint64 maxBytes = 32 * 1024 * 1024;

// Calls `done` on the user-interface thread with the body, or nothing on any failure. Nothing is
// called, and the request is aborted, when `context` goes away first. `progress` hears the bytes
// received so far and the expected total (-1 while the total is not known).
void fetch(const QUrl &url, QObject *context, std::function<void(std::optional<QByteArray>)> done,
           std::function<void(qint64 received, qint64 total)> progress = {});

} // namespace ImageFetcher
