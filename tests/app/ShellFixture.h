#pragma once
// The application window over storage in a temporary home, with editor tabs whose answers the test
// scripts, and the alerts of the pop-up layer answered by clicking their buttons.

#include "AppDataFixture.h"
#include "EditorTab.h"
#include "WaitFor.h"
#include "WindowApp.h"
#include "design/dialog/BWDialogFrame.h"
#include "design/dialog/BWOverlayService.h"

#include <QPointer>

#include <memory>

// Every toast the window shows, in order, once installed on the application.
class ToastRecorder : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override;
    QStringList shown;
};

// The page of the dialog on top of the pop-up layer, when it is a `Page`.
template<class Page>
Page *topPage()
{
    BWOverlayService *layer = BWOverlayService::instance();
    auto *frame = layer ? qobject_cast<BWDialogFrame *>(layer->topView()) : nullptr;
    return frame ? qobject_cast<Page *>(frame->content()) : nullptr;
}

class BWAlertDialog;

// An editor tab whose label is changed or not as the test says, told at once or when the test lets
// it; a save succeeds as the test says and leaves the label unchanged.
class ScriptedTab : public EditorTab
{
    Q_OBJECT

public:
    using EditorTab::EditorTab;

    void isOld(Answer answer) override
    {
        if (holdsIsOld)
            heldIsOld = std::move(answer);
        else
            answer(!changed);
    }
    void templateClosed(Answer answer) override { answer(closes); }
    void onSave(Answer answer) override
    {
        ++saves;
        if (saveSucceeds)
            changed = false;
        answer(saveSucceeds);
    }

    bool changed = false;
    // The answer to isOld waits until the test gives it through heldIsOld.
    bool holdsIsOld = false;
    Answer heldIsOld;
    bool closes = true;
    bool saveSucceeds = true;
    int saves = 0;
};

// A white first page in place of the home tab, whose start-up (the sign-in prompt, the service's
// lists) the shell's tests leave out.
QWidget *plainHomePage();

TemplateBean templateRecord(const QString &title, const QString &cloudId = {}, const QString &rowId = {});

class ShellTest : public AppDataTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    MainLogic &logic() const;
    // The tab of the page at `index`; null for the home page.
    ScriptedTab *tabAt(int index) const;
    QStringList titles() const;

    // The alert on top once it shows (waits for it), or null.
    BWAlertDialog *waitForAlert() const;
    QString alertMessage() const;
    void clickPositive() const;
    void clickNegative() const;
    void clickMask() const;
    // The close button in the alert's title bar.
    void clickAlertClose() const;

    std::unique_ptr<WindowApp> window;
};
