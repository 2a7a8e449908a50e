#pragma once
// Whether the internet can be reached, as a stream of reports: once soon after start, then on every
// change. The upload queue listens to one; the application passes the system's, tests their own.

#include <QObject>

class ReachabilitySource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Begins watching. The first report follows later, never inside this call.
    virtual void start() = 0;

signals:
    void reachabilityChanged(bool connected);
};
