#pragma once
// The application as it runs, in this process: the single instance claimed on a socket in a
// private runtime folder of the temporary home, the shell with its window, and the fake service
// that answers its start-up.

#include "AppDataFixture.h"
#include "AppShell.h"
#include "FakeService.h"
#include "SingleInstance.h"

#include <memory>

class AppShellTest : public AppDataTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The first instance, in this process, with its window shown (or not yet).
    void startFirst(bool show = true);
    // A later start of the program itself, in `workingFolder` when one is given; its exit code, or
    // -1 when it did not end.
    int startLater(const QStringList &arguments, const QString &workingFolder = {});
    // A template file of the title "inner title" with a 50 by 30 mm label under `name` in the home
    // folder; its path.
    QString writeTemplate(const QString &name);
    // The titles of the open editor tabs, in tab order.
    static QStringList titles();
    // Writes raw bytes into the running instance's socket, as a foreign writer could.
    void writeRaw(const QByteArray &bytes);

    QString runtime;
    FakeService service;
    std::unique_ptr<SingleInstance> instance;
    std::unique_ptr<AppShell> shell;

private:
    QByteArray m_savedRuntime;
};
