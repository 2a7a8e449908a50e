/*
 * Sorts a text into web address, telephone number or neither, and hands the result to the
 * installed UrlLauncher. A launch goes through openApp, which asks canOpenApp and then launches
 * what launchableAddress built, so the raw text never reaches the launcher. The agreement and
 * store methods take the same path through openUrl; openFilePath alone goes to the launcher
 * directly. While no launcher is installed, nothing opens.
 */
#include "LaunchUtil.h"

#include "LocaleUtil.h"
#include "NetClient.h"

#include <QLoggingCategory>
#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcLaunch, "vellora.launch")

namespace {

UrlLauncher *installedLauncher = nullptr;

const QRegularExpression &webAddressPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^(?:(?i:https?|ftp)://)?[A-Za-z0-9.-]+\\.[A-Za-z]{2,6}(?::\\d+)?(?:[/?#]\\S*)?$"));
    return pattern;
}

const QRegularExpression &phonePattern()
{
    // The lookahead bounds the whole text, separators included, to 9 to 16 characters; "(030)
    // 123-4567" has 14 and matches.
    static const QRegularExpression pattern(QStringLiteral("^(?=.{9,16}$)\\+?(?:\\(\\d{1,4}\\)[ ./-]?)?\\d+(?:[ ./-]?\\d+)*$"));
    return pattern;
}

QString withoutTelScheme(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.startsWith(u"tel:", Qt::CaseInsensitive) ? trimmed.mid(4).trimmed() : trimmed;
}

QString agreementAddress(const char *type)
{
    return netClient().baseUrl() + QStringLiteral("/api/v1/agreement/preview?locale=") + netLocaleName(LocaleUtil::getNetLocale()) +
           QStringLiteral("&x-app=vellora&x-platform=DESKTOP&type=") + QLatin1String(type);
}

} // namespace

void LaunchUtil::setLauncher(UrlLauncher *launcher)
{
    installedLauncher = launcher;
}

bool LaunchUtil::isWebAddress(const QString &text)
{
    return webAddressPattern().match(text).hasMatch();
}

bool LaunchUtil::isPhoneNumber(const QString &text)
{
    return phonePattern().match(text).hasMatch();
}

QUrl LaunchUtil::launchableAddress(const QString &text)
{
    if (text.contains(u"tel:", Qt::CaseInsensitive) || !text.contains(u"://")) {
        // A telephone link is rebuilt from its digits, so nothing else rides along with "tel:".
        const QString number = withoutTelScheme(text);
        if (isPhoneNumber(number)) {
            QString digits;
            for (const QChar c : number) {
                if (c.isDigit() || c == u'+')
                    digits.append(c);
            }
            // For "tel:(030) 123-4567" this gives "tel:0301234567".
            return QUrl(QStringLiteral("tel:") + digits);
        }
    }
    if (!isWebAddress(text))
        return QUrl();
    // The prefix goes on before parsing, since QUrl would read the host in "example.com:8080" as
    // the scheme.
    QUrl address(text.contains(u"://") ? text : QStringLiteral("https://") + text, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        return QUrl();
    return address;
}

void LaunchUtil::openUrl(const QString &text)
{
    if (text.isEmpty())
        return;
    // The web test comes first, so an address with "tel:" somewhere in its path still opens as a
    // web page.
    if (isWebAddress(text)) {
        openApp(text);
        return;
    }
    if (text.contains(u"tel:", Qt::CaseInsensitive) || isPhoneNumber(text))
        call(text);
}

void LaunchUtil::call(const QString &text)
{
    if (text.isEmpty())
        return;
    const QString trimmed = text.trimmed();
    // With the prefix, launchableAddress tries the text as a number; one that phonePattern
    // refuses, such as "112", opens nothing.
    openApp(trimmed.contains(u"tel:", Qt::CaseInsensitive) ? trimmed : QStringLiteral("tel:") + trimmed);
}

bool LaunchUtil::canOpenApp(const QString &text)
{
    if (text.isEmpty() || !installedLauncher)
        return false;
    const QUrl address = launchableAddress(text);
    return address.isValid() && installedLauncher->canLaunch(address);
}

bool LaunchUtil::openApp(const QString &text)
{
    if (!canOpenApp(text)) {
        qCInfo(lcLaunch) << "nothing opens this address";
        return false;
    }
    return installedLauncher->launch(launchableAddress(text));
}

QString LaunchUtil::url_user_agreement()
{
    return agreementAddress("TERMS_OF_SERVICE");
}

QString LaunchUtil::url_privacy_policy()
{
    return agreementAddress("PRIVACY_POLICE");
}

void LaunchUtil::openUserAgreement()
{
    openUrl(url_user_agreement());
}

void LaunchUtil::openPrivacyPolicy()
{
    openUrl(url_privacy_policy());
}

void LaunchUtil::openMicrosoftStore()
{
    openUrl(QString::fromLatin1(storePageAddress));
}

void LaunchUtil::openFilePath(const QString &path)
{
    if (path.isEmpty() || !installedLauncher)
        return;
    installedLauncher->showInFolder(path);
}

QStringList LaunchUtil::explorerSelectArguments(const QString &path)
{
    // Only the folder part is converted: "C:/data/a.png" becomes "C:\data\a.png", and a path
    // without "/" stays as it is.
    const int slash = path.lastIndexOf(u'/');
    QString native = path;
    if (slash >= 0)
        native = path.left(slash).replace(u'/', u'\\') + u'\\' + path.mid(slash + 1);
    return {QStringLiteral("/select,"), native};
}
