#pragma once
// The offer of a newer version: the version, the installed one, the release notes and the button
// that opens the application's store page. Nothing is downloaded or run from here. A forced offer
// has no later button and stays open after the store page opened.

#include <QPixmap>
#include <QWidget>

class BWDialogActionBar;
class QScrollArea;

class UpdateDialog : public QWidget
{
    Q_OBJECT

public:
    static constexpr int dialogWidth = 440;

    UpdateDialog(const QString &version, const QString &content, bool forced, QWidget *parent = nullptr);

    // "<app name> Currently the latest version", with a single "I know" button.
    static void showCurrentVersionAlert();
    // The version check the user asked for (title bar menu, about page), under the loading view:
    // a newer version is offered, no newer one is said so, and a check without an answer says it
    // failed, never that the application is current.
    static void checkOnRequest();

    BWDialogActionBar *actionBar() const { return _actionBar; }
    QScrollArea *notes() const { return _notes; }
    bool forced() const { return _forced; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool _forced;
    QPixmap _background;
    QScrollArea *_notes;
    BWDialogActionBar *_actionBar;
};
