#pragma once
// The platform's file dialogs as a test scripts them: each dialog takes the next answer (none
// left: cancelled) and the save dialogs are remembered.

#include "PickUtil.h"

#include <QList>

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
