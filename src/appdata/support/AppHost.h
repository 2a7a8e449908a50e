#pragma once
// What the data and service layer needs of the user interface: toasts, the loading view, the
// sign-in and update dialogs and the translation table. The application installs its implementation at start;
// until then (and in tests that install none) toasts go to the log and keys translate to themselves.

#include <QString>

#include <functional>

// The host opens a record it is handed; what a record holds is no concern of this interface.
struct TemplateBean;

// An alert with a positive and a negative button; the answer is true for the positive one.
struct AlertRequest
{
    QString titleKey;
    QString textKey;
    QString positiveKey;
    QString negativeKey;
};

class AppHost
{
public:
    virtual ~AppHost() = default;

    virtual void toast(const QString &text) = 0;
    virtual void showLoading() = 0;
    virtual void hideLoading() = 0;
    virtual void showLoginDialog() = 0;
    virtual QString translate(const QString &key) const = 0;
    virtual void showAlert(const AlertRequest &request, std::function<void(bool positive)> answered) = 0;
    // Shows the tab already holding the template, or opens it in a new editor tab.
    virtual void openTemplate(const TemplateBean &record) = 0;
    // Says, naming the file, that the template file at `path` cannot be opened: it is not there,
    // or it cannot be read as a template.
    virtual void showUnopenedFile(const QString &path) = 0;
    // Offers the version with its release notes; a version equal to the application's is no offer:
    // with `showCurrentNotice` the dialog says the application is up to date, else it shows nothing.
    virtual void showUpdateDialog(const QString &content, bool force, bool showCurrentNotice, const QString &version) = 0;

    // Not owned; pass nullptr to uninstall before the host goes away.
    static void install(AppHost *host);
    static AppHost *installed();

    static QString tr(const QString &key);
    static void showToast(const QString &text);
    static void openLoginDialog();
    // Without a host nothing is shown.
    static void openUpdateDialog(const QString &content, bool force, bool showCurrentNotice, const QString &version);
    // Without a host nobody can answer: the alert counts as declined.
    static void alert(const AlertRequest &request, std::function<void(bool positive)> answered);
};
