#include "FileNameRules.h"

#include <QRegularExpression>

namespace FileNameRules {

bool sameName(const QString &first, const QString &second, FileNamePlatform platform)
{
    return first.compare(second, platform == FileNamePlatform::windows ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
}

QString keptStem(const QString &stem, FileNamePlatform platform)
{
    if (platform != FileNamePlatform::windows)
        return stem;
    QString kept = stem;
    for (qsizetype end = kept.size(); end > 0 && (kept.at(end - 1) == u'.' || kept.at(end - 1) == u' '); --end)
        kept[end - 1] = u'_';
    // The device is opened whatever follows the name's first dot, and blanks before that dot do not
    // count ("nul .backup" is NUL too).
    static const QRegularExpression device(QStringLiteral("^(?:CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9]) *(?:\\.|$)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = device.match(kept);
    if (match.hasMatch()) {
        const qsizetype nameEnd = kept.indexOf(u'.') < 0 ? kept.size() : kept.indexOf(u'.');
        kept.insert(nameEnd, u'_');
    }
    return kept;
}

} // namespace FileNameRules
