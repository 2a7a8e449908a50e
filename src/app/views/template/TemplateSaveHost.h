#pragma once
// What saving a label needs of the editor tab that holds it: the editor controller, the tab's
// template record and file, and the two ways the tab follows a save. The editor tab implements it;
// the saves work on any implementation, without the tab's widget.

#include "TemplateBean.h"

#include <QObject>
#include <QString>

class CorvanaController;

class TemplateSaveHost
{
public:
    virtual ~TemplateSaveHost() = default;

    virtual CorvanaController &controller() = 0;
    // The tab's own record: a save gives it its row id and cloud id.
    virtual TemplateBean &record() = 0;
    // The file the tab saves to; empty until the first save chooses one.
    virtual QString &filePath() = 0;
    // The record's visibility when the tab opened it: a library template is copied once.
    virtual QString openedVisibility() const = 0;
    // The label as `json` counts as saved: the baseline and both settings maps are written anew.
    virtual void markSaved(const QString &json) = 0;
    // The record's title changed; the tab shows the new one.
    virtual void titleChanged() = 0;
    // Answers arriving after it is gone are dropped.
    virtual QObject *context() = 0;
};
