#pragma once
// What the data layer asks of the user interface, answered by the window: toasts and the loading
// view on its pop-up layer, alerts with translated texts, the sign-in dialog when the service ended
// a sign-in, and templates opened in editor tabs.

#include "AppHost.h"
#include "TemplateBean.h"

class WindowAppHost : public AppHost
{
public:
    void toast(const QString &text) override;
    void showLoading() override;
    void hideLoading() override;
    void showLoginDialog() override;
    QString translate(const QString &key) const override;
    void showAlert(const AlertRequest &request, std::function<void(bool positive)> answered) override;
    void openTemplate(const TemplateBean &record) override;
    void showUnopenedFile(const QString &path) override;
    void showUpdateDialog(const QString &content, bool force, bool showCurrentNotice, const QString &version) override;
};
