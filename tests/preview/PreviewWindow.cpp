#include "PreviewWindow.h"

#include "AppTranslation.h"
#include "design/BWLoadingWidget.h"
#include "design/BWToastWidget.h"
#include "design/BWTranslation.h"
#include "design/dialog/BWAlertDialog.h"

#include <QLabel>

PreviewWindow::PreviewWindow()
    : _window(std::make_unique<QWidget>())
{
    _window->resize(1200, 800);
    _window->show();
    BWOverlayService::Config config;
    config.loadingView = [](const QString &text) { return new BWLoadingWidget(text); };
    config.toastView = [this](const QString &text) {
        toasts << text;
        return new BWToastWidget(text);
    };
    _layer = BWOverlayService::install(_window.get(), config);
    AppTranslation::installInControlKit();
}

PreviewWindow::~PreviewWindow()
{
    BWTranslation::install({});
}

QStringList PreviewWindow::said() const
{
    QStringList told = toasts;
    // As the user reads it: without the word joiners that keep spans whole on their lines.
    if (const auto *message = shown<BWAlertMessageWidget>())
        told << message->messageLabel()->text().remove(QChar(0x2060));
    return told;
}
