#pragma once
// The account dialogs against the fake service: the account events in the order they came, and
// the JSON the service received.

#include "DialogServiceFixture.h"

#include <QObject>
#include <QStringList>

class AccountDialogTest : public DialogServiceTest
{
protected:
    void SetUp() override;

    // What the last request to `path` carried, as JSON (null when none went).
    Json lastBody(const QString &path) const;

    QObject listener;
    // "UserChangeEvent", "TemplateUtilLoginEvent", "UserSetUpdateEvent" as they were heard.
    QStringList events;
};
