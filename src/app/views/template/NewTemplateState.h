#pragma once
// What one editor tab holds: its editor controller, its two hosts of the editor, the template
// record it was opened with, and what tells a changed label from a saved one (the document's text
// and the label settings as last loaded or saved).

#include "ButtonDelegate.h"
#include "EventBus.h"
#include "NodeDelegate.h"
#include "TemplateBean.h"
#include "state/CorvanaController.h"

#include <QString>
#include <QVariantMap>

#include <memory>

struct NewTemplateState
{
    explicit NewTemplateState(TemplateBean &record)
        : templateBean(record)
        , filePath(record.db_filePath)
    {}

    QList<EventSubscription> subscriptions;
    std::unique_ptr<CorvanaController> controller;
    NodeDelegate nodeDelegate;
    ButtonDelegate buttonDelegate;
    // The tab's own record (the main window finds the tab by it), not a copy.
    TemplateBean &templateBean;
    // The exported document when the tab was last loaded or saved; empty until then.
    QString baselineJson;
    // The label settings of the record as last loaded or saved, and as they are now: "title",
    // "column" and "column_space", and the size, shape, specification and background.
    QVariantMap savedSettings;
    QVariantMap currentSettings;
    // The local template file a save writes.
    QString filePath;
    // The record's visibility once the tab started ("PUBLIC" for a library template).
    QString visibility = QStringLiteral("PRIVATE");
};
