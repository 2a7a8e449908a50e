#pragma once
// The cloud steps of storing a template, shared by the background upload queue and the editor's
// save: a library template is first copied into the user's space, then the background, the cover
// and the label document go to storage (presigned uploads), then the template itself.
// A background goes to storage only as the bytes the record carries. A background named by a local
// path is never read: the template may come from the library or from a file someone sent, and its
// path could name any file on the machine (a key, a device that never ends, a share that makes
// the machine authenticate to its host). Such a template goes up without a background address.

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
