#pragma once
// The cloud steps of storing a template, shared by the background upload queue and the editor's
// save: a library template is first copied into the user's space, then the background, the cover
// and the label document go to storage (presigned uploads), then the template itself.

#include "TemplateBean.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// Where the two callers differ.
struct TemplateNetSaveSteps
{
    // Send the copy request first (a library template is never changed itself). A failed copy
    // ends the steps: going on would send the library template's own id to the store request.
    bool copyPublic = false;
    // Runs with the copy's cloud id before the record takes it; false ends the steps.
    std::function<bool(const QString &copyId)> keepCopy = {};
    // A failed upload of background bytes ends the steps; otherwise the template goes up without
    // a background address.
    bool backgroundRequired = true;
    // A background that is neither bytes nor a web address is a local file to upload; otherwise
    // it is not read and the template goes up without a background address.
    bool readBackgroundPath = true;
};

class TemplateNetSave
{
public:
    // The stored template's cloud id, which the record has taken; nothing when a step failed (the
    // service client has shown why).
    using Done = std::function<void(std::optional<QString> cloudId)>;

    static void run(const std::shared_ptr<TemplateBean> &record, TemplateNetSaveSteps steps, const QObject *context,
                    Done done);

    // A background named by a web address is already stored somewhere.
    static bool isWebAddress(const QString &text);
};
