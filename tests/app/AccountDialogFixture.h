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

    // The service's address that sends a verification code, which every account dialog asks for.
    static inline const QString sendCode = QStringLiteral("/api/v1/verify-code/send-verify-code");

    // What the last request to `path` carried, as JSON (null when none went).
    Json lastBody(const QString &path) const;

    QObject listener;
    // "UserChangeEvent", "TemplateUtilLoginEvent", "UserSetUpdateEvent" as they were heard.
    QStringList events;
};
