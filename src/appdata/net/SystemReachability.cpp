/*
 * Turns the system's network state into a connected or disconnected signal that fires only on a
 * change. start() picks the source once: the change signal of QNetworkInformation if a backend
 * knows the state by then, otherwise a repeating timer. Both lead to report(), which asks
 * connectedNow() and compares the result with the last one sent.
 */
#include "SystemReachability.h"

#include <QHostAddress>
#include <QLoggingCategory>
#include <QNetworkInformation>
#include <QNetworkInterface>

Q_LOGGING_CATEGORY(lcReachability, "vellora.net.reachability")

SystemReachability::SystemReachability(QObject *parent) : ReachabilitySource(parent)
{
    m_poll.setInterval(pollIntervalMs);
    connect(&m_poll, &QTimer::timeout, this, &SystemReachability::report);
}

void SystemReachability::start()
{
    // instance() may only be relied on after a backend has loaded. A loaded backend that answers
    // Unknown is treated like no backend, so the timer runs instead.
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        QNetworkInformation *information = QNetworkInformation::instance();
        m_systemKnows = information->reachability() != QNetworkInformation::Reachability::Unknown;
        if (m_systemKnows)
            connect(information, &QNetworkInformation::reachabilityChanged, this, &SystemReachability::report);
    }
    qCInfo(lcReachability).noquote() << "watching reachability with"
                                     << (m_systemKnows ? QNetworkInformation::instance()->backendName() : QStringLiteral("the interface list"));
    if (!m_systemKnows)
        m_poll.start();
    // The first report waits for the event loop, so a listener connected right after start()
    // returns still hears it.
    QTimer::singleShot(0, this, &SystemReachability::report);
}

bool SystemReachability::interfacesConnected()
{
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &candidate : interfaces) {
        const QNetworkInterface::InterfaceFlags flags = candidate.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        const QList<QNetworkAddressEntry> entries = candidate.addressEntries();
        for (const QNetworkAddressEntry &entry : entries) {
            const QHostAddress address = entry.ip();
            // One such address on one interface is enough. An interface holding only a link-local
            // address leaves the result false.
            if (!address.isNull() && !address.isLoopback() && !address.isLinkLocal())
                return true;
        }
    }
    return false;
}

bool SystemReachability::connectedNow() const
{
    if (m_systemKnows) {
        switch (QNetworkInformation::instance()->reachability()) {
        // Site may reach no more than an intranet and still counts as connected, while Local does
        // not.
        case QNetworkInformation::Reachability::Online:
        case QNetworkInformation::Reachability::Site:
            return true;
        case QNetworkInformation::Reachability::Disconnected:
        case QNetworkInformation::Reachability::Local:
            return false;
        case QNetworkInformation::Reachability::Unknown:
            break;
        }
    }
    return interfacesConnected();
}

void SystemReachability::report()
{
    const bool connected = connectedNow();
    if (m_reported == connected)
        return;
    // Stored before the signal goes out, so a slot that leads back here finds the new state and
    // sends nothing twice.
    m_reported = connected;
    qCInfo(lcReachability) << (connected ? "connected" : "disconnected");
    emit reachabilityChanged(connected);
}
