#pragma once
// The application window over storage in a temporary home, with editor tabs whose answers the test
// scripts, and the alerts of the pop-up layer answered by clicking their buttons.

#include "AppDataFixture.h"
#include "EditorTab.h"
#include "WaitFor.h"
#include "WindowApp.h"

#include <QPointer>

#include <memory>

class BWAlertDialog;

// An editor tab whose label is changed or not as the test says; a save succeeds as the test says
// and leaves the label unchanged.
class ScriptedTab : public EditorTab
{
    Q_OBJECT

public:
    using EditorTab::EditorTab;

    void isOld(Answer answer) override { answer(!changed); }
    void templateClosed(Answer answer) override { answer(closes); }
    void onSave(Answer answer) override
    {
        ++saves;
        if (saveSucceeds)
            changed = false;
        answer(saveSucceeds);
    }

    bool changed = false;
    bool closes = true;
    bool saveSucceeds = true;
    int saves = 0;
};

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

    std::unique_ptr<WindowApp> window;
};
