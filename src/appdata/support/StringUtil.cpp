#include "StringUtil.h"

#include <QRegularExpression>

bool StringUtil::isPwd(const QString &text)
{
    // Anchored on the whole text: "$" alone would let a final line break through.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("(?=.*[0-9])(?=.*[a-zA-Z]).{6,12}")));
    return pattern.match(text).hasMatch();
}
