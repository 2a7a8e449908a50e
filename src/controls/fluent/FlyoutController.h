#pragma once
// Opens flyouts for one anchor on the window's popup layer and tells whether one is open. Each
// opening answers with the value its flyout closed with, or nothing when it was dismissed.

#include "FlyoutLayer.h"

#include <QFuture>
#include <QObject>
#include <QPointer>

class FlyoutController : public QObject
{
    Q_OBJECT

public:
    // `anchor` is the view flyouts open at when no position is given.
    explicit FlyoutController(QWidget *anchor);

    QFuture<QVariant> showFlyout(FlyoutOptions options);
    bool isOpen() const { return _openCount > 0; }
    // The layer of the flyout opened last while it is open, else null.
    FlyoutLayer *layer() const { return _layer; }

signals:
    void openChanged(bool open);

private:
    QPointer<QWidget> _anchor;
    QPointer<FlyoutLayer> _layer;
    int _openCount = 0;
};
