/*
 * Keeps the wish for a lock (`_wanted`) apart from the call under way (`_asking`) and the
 * descriptor held. The answer is weighed against the wish as it stands on arrival, so enable and
 * disable may come in any order.
 */
#include "Login1WakeLock.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDebug>

Login1WakeLock::Login1WakeLock(const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , _bus(bus)
{
}

void Login1WakeLock::enable()
{
    _wanted = true;
    // One call serves repeated enables: enable, disable, enable before the answer sends a single
    // request and keeps its descriptor.
    if (_held.isValid() || _asking)
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep:idle") << QStringLiteral("Vellora") << QStringLiteral("Printing labels")
         << QStringLiteral("block");
    _asking = true;
    // A child of this object, so no answer is handled after its destruction.
    auto *watcher = new QDBusPendingCallWatcher(_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *done) {
        done->deleteLater();
        // Cleared before `answered` is emitted, so after a refusal a new enable, even from a slot,
        // asks again.
        _asking = false;
        const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *done;
        if (reply.isError()) {
            qWarning().noquote() << "the computer may sleep while printing:" << reply.error().message();
            emit answered(false);
            return;
        }
        // Given up while the manager answered: dropping the descriptor ends the lock.
        if (_wanted)
            _held = reply.value();
        // False also when the manager granted a lock that was given up meanwhile.
        emit answered(_wanted);
    });
}

void Login1WakeLock::disable()
{
    // While a call is pending there is no descriptor to release yet; this flag makes its answer be
    // dropped.
    _wanted = false;
    // The manager lifts the lock once no process holds the descriptor any more.
    _held = QDBusUnixFileDescriptor();
}
