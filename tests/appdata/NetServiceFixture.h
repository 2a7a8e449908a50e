#pragma once
// Local storage in a temporary home plus the fake service on 127.0.0.1 as the service address.

#include "AppDataFixture.h"
#include "FakeService.h"
#include "NetClient.h"

#include <QTest>

class NetServiceTest : public AppDataTest
{
protected:
    void SetUp() override;

    // Runs a service GET with a mapper reading "v" and waits for its end.
    std::optional<qint64> getValue(const QString &path, bool showErrorToast = true);

    template<class T>
    static bool waitFor(const std::optional<std::optional<T>> &slot)
    {
        return QTest::qWaitFor([&] { return slot.has_value(); }, 10000);
    }

    FakeService service;
};
