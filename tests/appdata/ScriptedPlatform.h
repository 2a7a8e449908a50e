#pragma once
// The platform's dialogs and launcher as tests drive them: a launcher that records what it was
// asked to open, and a picker that answers save dialogs from a script.

#include "LaunchUtil.h"
#include "PickUtil.h"

#include <QList>
#include <QStringList>
#include <QUrl>

class RecordingLauncher : public UrlLauncher
{
public:
    bool canLaunch(const QUrl &) const override { return true; }
    bool launch(const QUrl &address) override
    {
        launched.append(address);
        return true;
    }
    void showInFolder(const QString &path) override { shown.append(path); }

    QList<QUrl> launched;
    QStringList shown;
};

// Answers with the next scripted path; nothing (a cancel) when none is left.
class ScriptedPicker : public FilePicker
{
public:
    void pickImage(PickedPath done) override { done(answers.isEmpty() ? std::nullopt : answers.takeFirst()); }
    void saveFile(const SaveDialogRequest &request, PickedPath done) override
    {
        requests.append(request);
        done(answers.isEmpty() ? std::nullopt : answers.takeFirst());
    }

    QList<std::optional<QString>> answers;
    QList<SaveDialogRequest> requests;
};
