/*
 * Keeps the subscribers of each event type and, on a fire, posts one queued call per active
 * subscriber. The subscription handle, the stored entry and the queued calls share one flag, so
 * clearing it ends all of them at once. The dead entry itself stays in the list until the next
 * fire of that type.
 */
#include "EventBus.h"

#include <QDebug>

#include <algorithm>
#include <exception>

void EventSubscription::cancel()
{
    if (m_active)
        *m_active = false;
}

bool EventSubscription::isActive() const
{
    return m_active && *m_active;
}

EventSubscription EventBus::subscribe(std::type_index type, QObject *owner, ErasedHandler handler)
{
    Q_ASSERT(owner);
    auto active = std::make_shared<bool>(true);
    m_subscribers[type].push_back({owner, active, std::make_shared<ErasedHandler>(std::move(handler))});
    // Queued deliveries to a destroyed owner are dropped by Qt; this also forgets the subscription.
    connect(owner, &QObject::destroyed, this, [active] { *active = false; });
    return EventSubscription(active);
}

void EventBus::prune(std::vector<Subscriber> &list) const
{
    list.erase(std::remove_if(list.begin(), list.end(), [](const Subscriber &s) { return !*s.active; }), list.end());
}

void EventBus::fireErased(std::type_index type, std::shared_ptr<const void> event)
{
    auto found = m_subscribers.find(type);
    if (found == m_subscribers.end())
        return;
    // Must come before the loop: the entry of a destroyed owner still holds its raw pointer, which
    // must not reach invokeMethod.
    prune(found->second);
    for (const Subscriber &subscriber : found->second) {
        // The queued call holds its own shares of flag, handler and event, so it stays valid if
        // the entry is pruned first.
        QMetaObject::invokeMethod(
            subscriber.owner,
            [active = subscriber.active, handler = subscriber.handler, event] {
                // Checked again here because a cancel can come between the fire and the delivery.
                if (!*active)
                    return;
                try {
                    (*handler)(event.get());
                } catch (const std::exception &error) {
                    qWarning() << "event handler failed:" << error.what();
                } catch (...) {
                    qWarning() << "event handler failed";
                }
            },
            Qt::QueuedConnection);
    }
}

int EventBus::subscriberCount(std::type_index type) const
{
    auto found = m_subscribers.find(type);
    if (found == m_subscribers.end())
        return 0;
    return int(std::count_if(found->second.begin(), found->second.end(), [](const Subscriber &s) { return *s.active; }));
}

EventBus &eventBus()
{
    static EventBus *bus = new EventBus; // lives to the end of the process, past static destruction
    return *bus;
}
