#pragma once
// The application's one window and root: frameless (the main page draws its own title bar),
// 1200 by 700 at least, with the pop-up layer (loading view and toasts), the interface locale,
// the text table and the theme installed, and the main page as its content. Closing it by any
// means (the close button, the window system) asks about unsaved labels first.

#include "MainLogic.h"

#include <QWidget>

#include <functional>

class BWOverlayService;
class MainPage;

class WindowApp : public QWidget
{
    Q_OBJECT

public:
    // Without `makeTab`, an editor tab is the label editor on the template; without `makeHome`, the
    // first tab is the home tab.
    explicit WindowApp(MainLogic::TabFactory makeTab = {}, std::function<QWidget *()> makeHome = {},
                       QWidget *parent = nullptr);

    MainPage *mainPage() const { return m_main; }
    // Shows the window, restored when minimised, above the others and with the keyboard focus.
    void bringToFront();
    // Centred on its screen at its initial size.
    void place();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    MainPage *m_main;
    bool m_leaving = false;
};

// The application's pop-up layer on `window`: its loading view and toasts.
BWOverlayService *installAppOverlay(QWidget *window);

// The theme: primary colour, hint colour and white pages on the application's palette.
void applyAppTheme();
