#pragma once
// Saving an editor tab's label against the fake service and a temporary database: a tab stand-in
// holding a real editor controller, the window's pop-up layer for the questions, and scripted
// file dialogs.

#include "ShellFixture.h"

#include "FakeService.h"
#include "ScriptedPlatform.h"
#include "TemplateSaveHost.h"
#include "state/CorvanaController.h"

#include <QObject>

class SavingTab : public QObject, public TemplateSaveHost
{
    Q_OBJECT

public:
    explicit SavingTab(TemplateBean record);

    CorvanaController &controller() override { return editor; }
    TemplateBean &record() override { return tabRecord; }
    QString &filePath() override { return path; }
    QString openedVisibility() const override { return visibility; }
    void markSaved(const QString &json) override { baselines.append(json); }
    void titleChanged() override { ++titleChanges; }
    QObject *context() override { return this; }

    CorvanaController editor;
    TemplateBean tabRecord;
    QString path;
    QString visibility;
    QStringList baselines;
    int titleChanges = 0;
};

class TemplateSaveTest : public ShellTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    static TemplateBean label(const QString &title);
    // Runs one operation with a true or false answer to its end.
public:
    static std::optional<bool> finishedFor(const std::function<void(std::function<void(bool)>)> &start);

protected:
    // "copy:<id>", "presigned:<file name>", "file:<file name>", "modify:<title>", in order.
    QStringList requestLog() const;
    QList<RecordedRequest> modifies() const;
    // The template rows: "title|saveNet|netId|fileName".
    static QStringList rows();

    FakeService service;
    ScriptedPicker picker;
};
