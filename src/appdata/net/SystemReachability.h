#pragma once
// The machine's own view of reachability: the system's network information when a backend knows
// the state, otherwise a look at the network interfaces every few seconds (a machine without a
// desktop session often has no backend at all).

#include "ReachabilitySource.h"

#include <QTimer>

#include <optional>

class SystemReachability : public ReachabilitySource
{
    Q_OBJECT
public:
    explicit SystemReachability(QObject *parent = nullptr);

    void start() override;

    // Some interface other than the loopback is up and running with an address beyond its own
    // link (link-local addresses come without any router).
    static bool interfacesConnected();

    static constexpr int pollIntervalMs = 5000;

private:
    bool connectedNow() const;
    // Reports the state when it differs from the last report (the first time always).
    void report();

    bool m_systemKnows = false;
    QTimer m_poll;
    std::optional<bool> m_reported;
};
