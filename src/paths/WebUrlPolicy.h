#pragma once
// Which web addresses taken from outside (documents, the service, settings) may be fetched: https,
// and http only on a loopback host. Every other scheme (file, qrc, data, ftp...) is refused.

#include <QUrl>

namespace WebUrlPolicy {

bool isFetchable(const QUrl &url);

} // namespace WebUrlPolicy
