/*
 * Converts text lists to comma-joined text and back, without escaping: "a,b" returns as two texts.
 */
#include "BeanFields.h"

namespace beanfields {

QString joinList(const QStringList &texts)
{
    return texts.join(QLatin1Char(','));
}

QStringList stringToList(const QString &text)
{
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char(','));
}

} // namespace beanfields
