#pragma once
// The application-wide event bus: typed events delivered later through the event loop to every
// subscription that existed when the event was fired, in firing order. Nothing is replayed to a
// later subscriber, a throwing handler does not stop the others, and a subscription ends with its
// owner object (or earlier, when cancelled).

#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

class EventSubscription
{
public:
    EventSubscription() = default;
    void cancel();
    bool isActive() const;

private:
    friend class EventBus;
    explicit EventSubscription(std::shared_ptr<bool> active) : m_active(std::move(active)) {}
    std::shared_ptr<bool> m_active;
};

class EventBus : public QObject
{
    Q_OBJECT
public:
    template<class Event>
    EventSubscription on(QObject *owner, std::function<void(const Event &)> handler)
    {
        return subscribe(typeid(Event), owner, [handler = std::move(handler)](const void *event) {
            handler(*static_cast<const Event *>(event));
        });
    }

    template<class Event>
    void fire(Event event)
    {
        fireErased(typeid(Event), std::make_shared<const Event>(std::move(event)));
    }

    // Subscriptions still alive for an event type (for diagnostics and tests).
    int subscriberCount(std::type_index type) const;

private:
    using ErasedHandler = std::function<void(const void *)>;
    struct Subscriber
    {
        QObject *owner;
        std::shared_ptr<bool> active;
        std::shared_ptr<ErasedHandler> handler;
    };

    EventSubscription subscribe(std::type_index type, QObject *owner, ErasedHandler handler);
    void fireErased(std::type_index type, std::shared_ptr<const void> event);
    void prune(std::vector<Subscriber> &list) const;

    std::map<std::type_index, std::vector<Subscriber>> m_subscribers;
};

// The one bus of the process, made on first use.
EventBus &eventBus();
