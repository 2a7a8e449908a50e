#pragma once
// Opens web addresses and telephone links with the system's handlers, the service's agreement pages
// and the store page, and shows a file in the file manager. Only whole http and https addresses and
// telephone numbers rebuilt as tel: links are ever handed to the system.

#include <QString>
#include <QStringList>
#include <QUrl>

// What the operating system offers; the application installs the desktop one, tests a recorder.
class UrlLauncher
{
public:
    virtual ~UrlLauncher() = default;
    virtual bool canLaunch(const QUrl &address) const = 0;
    virtual bool launch(const QUrl &address) = 0;
    // Opens the file manager on the file's folder with the file selected.
    virtual void showInFolder(const QString &path) = 0;
};

class LaunchUtil
{
public:
    // Not owned; nullptr uninstalls (nothing opens then).
    static void setLauncher(UrlLauncher *launcher);

    // A web address opens in the browser, a telephone number or "tel:" link as a dial link rebuilt
    // from its digits; anything else opens nothing.
    static void openUrl(const QString &text);
    static void call(const QString &text);
    static bool openApp(const QString &text);
    static bool canOpenApp(const QString &text);

    static QString url_user_agreement();
    static QString url_privacy_policy();
    static void openUserAgreement();
    static void openPrivacyPolicy();
    static void openMicrosoftStore();
    static void openFilePath(const QString &path);

    // The address openApp would launch: a whole http or https address, or a tel: link rebuilt from
    // a telephone number; an invalid address for anything else.
    static QUrl launchableAddress(const QString &text);
    static bool isWebAddress(const QString &text);
    static bool isPhoneNumber(const QString &text);
    // "explorer.exe" arguments that open the file's folder with the file selected.
    static QStringList explorerSelectArguments(const QString &path);

    // Where the QR code of the title bar menu leads: the download page of the mobile app.
    static constexpr const char *mobileAppPageAddress = "https://www.vellora.com/app";
    static constexpr const char *storePageAddress = "https://apps.microsoft.com/detail/9NVELLORA0001";
};
