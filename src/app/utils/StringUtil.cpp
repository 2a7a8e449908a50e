/*
 * Accepts 6 to 12 characters with at least one digit and one Latin letter.
 */
#include "StringUtil.h"

#include <QRegularExpression>

bool StringUtil::isPwd(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(?=.*[0-9])(?=.*[a-zA-Z]).{6,12}$"));
    return pattern.match(text).hasMatch();
}
