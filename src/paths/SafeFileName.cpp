#include "SafeFileName.h"

#include <QDir>
#include <QUrl>

namespace {

bool plainComponent(const QString &name)
{
    if (name.trimmed().isEmpty() || name == u"." || name == u"..")
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

} // namespace

QString SafeFileName::component(const QString &name)
{
    // A name that only becomes a path once decoded ("..%2Fx.ttf") is refused too: the same text
    // may pass through a URL or a download helper that decodes it.
    const QString decoded = QUrl::fromPercentEncoding(name.toUtf8());
    if (!plainComponent(name) || !plainComponent(decoded))
        return {};
    return name;
}

std::optional<QString> SafeFileName::join(const QString &folder, const QString &name)
{
    const QString file = component(name);
    if (file.isEmpty())
        return std::nullopt;
    const QString path = folder + QLatin1Char('/') + file;
    const QString root = QDir::cleanPath(folder + QLatin1Char('/'));
    const QString cleaned = QDir::cleanPath(path);
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    if (!cleaned.startsWith(prefix))
        return std::nullopt;
    return path;
}
