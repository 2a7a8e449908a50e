/*
 * Opens a flyout layer through the overlay service and turns its closing into a future. The
 * layer's popped signal settles the promise and lowers the open count, while finished, which comes
 * after the fade, has the service dismiss the layer.
 */
#include "FlyoutController.h"

#include "design/dialog/BWOverlayService.h"

#include <QPromise>

#include <memory>

FlyoutController::FlyoutController(QWidget *anchor)
    : QObject(anchor)
    , _anchor(anchor)
{
}

QFuture<QVariant> FlyoutController::showFlyout(FlyoutOptions options)
{
    auto promise = std::make_shared<QPromise<QVariant>>();
    promise->start();
    BWOverlayService *service = BWOverlayService::instance();
    if (!service) {
        qWarning("A flyout was asked for before the window's popup layer was installed");
        promise->addResult(QVariant());
        promise->finish();
        return promise->future();
    }
    // The counter is shared by all controllers, so each tag names one layer and dismissing it
    // leaves other flyouts alone.
    static int opened = 0;
    const QString tag = QStringLiteral("flyout-%1").arg(++opened);
    FlyoutLayer *layer = nullptr;
    // The builder has to run before showCovering returns: it captures locals by reference, and
    // `layer` is connected right below.
    service->showCovering(
        [&] {
            layer = new FlyoutLayer(std::move(options), _anchor);
            return layer;
        },
        tag);
    _layer = layer;
    ++_openCount;
    emit openChanged(true);
    connect(layer, &FlyoutLayer::popped, this, [this, promise](const QVariant &result) {
        --_openCount;
        promise->addResult(result);
        promise->finish();
        // With two flyouts open, closing one emits true, since the count is still 1.
        emit openChanged(isOpen());
    });
    // Bound to the service, not to this controller: a layer outlives an anchor deleted under it.
    connect(layer, &FlyoutLayer::finished, service, [service, tag] { service->dismiss(tag); });
    return promise->future();
}
