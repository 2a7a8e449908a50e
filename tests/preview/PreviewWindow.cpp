/*
 * Puts up a real window with the overlay service on it, records each toast's text as its widget is
 * made, and reads an alert's message from its label on request.
 */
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
    // Writes to this object's list, which is declared before `_window` and so outlives it on
    // destruction.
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
    // A copy, so repeated calls don't pile the message up in `toasts`; only the message goes
    // through asRead().
    QStringList told = toasts;
    if (const auto *message = shown<BWAlertMessageWidget>())
        told << asRead(message->messageLabel()->text());
    return told;
}

QString PreviewWindow::asRead(const QString &shown)
{
    // Word joiners and no-break spaces keep a piece on its line, zero-width spaces let a line break.
    QString read = shown;
    read.remove(QChar(0x2060)).remove(QChar(0x200B));
    return read.replace(QChar(0x00A0), QLatin1Char(' '));
}
