#pragma once
// The application window with the fake service on 127.0.0.1 as the service address, and the
// window's own AppHost, so that the data layer's requests open the window's dialogs.

#include "FakeService.h"
#include "ScriptedPlatform.h"
#include "ShellFixture.h"
#include "WindowAppHost.h"
#include "design/dialog/BWOverlayService.h"

#include <QCalendarWidget>
#include <QLabel>

// Clicks the cell of `day` in the month the calendar shows; days 15 to 22 appear once in any grid.
void clickDay(QCalendarWidget *calendar, int day);

class DialogServiceTest : public ShellTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    static BWOverlayService &layer() { return *BWOverlayService::instance(); }
    // The text of the toast on screen, or empty.
    static QString toastText();
    // The view shown under `tag` (its frame's content), or null.
    template<class View>
    static View *shown()
    {
        QWidget *top = layer().topView();
        return top ? top->findChild<View *>() : nullptr;
    }

    FakeService service;
    WindowAppHost windowHost;
};

// Dialogs that check the version: the application calls itself "1.0.9", and the browser is a
// recorder.
class VersionedDialogTest : public DialogServiceTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    RecordingLauncher launcher;

private:
    QString m_savedVersion;
};
