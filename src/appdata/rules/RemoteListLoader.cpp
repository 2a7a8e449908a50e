#include "RemoteListLoader.h"

#include <QFile>

// The resource of a static library is kept only when something registers it by name.
static void registerBeanAssets()
{
    Q_INIT_RESOURCE(beans);
}

namespace remotelist {

std::optional<Json> assetJson(const QString &name)
{
    static const bool registered = (registerBeanAssets(), true);
    Q_UNUSED(registered);
    QFile file(QStringLiteral(":/assets/beans/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return jsontext::decode(QString::fromUtf8(file.readAll()));
}

} // namespace remotelist
