#pragma once
// What counts as a web address in the kit.

#include <QString>
#include <QUrl>

namespace WebAddress {

// The kit's web-address test on a whole text: an optional http, https, ftp or ftps scheme, a host
// with a dot and a top-level name of 2 to 6 letters, optional ports and a path. A Windows path
// such as "C:\pictures\a.png" is not one.
bool isWebAddress(const QString &text);

} // namespace WebAddress
