/*
 * Runs the label work of the serial preview on one thread of its own. Each public call wraps a
 * Worker method in a lambda, and onWorker queues it on the worker's event loop and returns a
 * future at once. The worker reads the document at the first call that needs it and keeps the
 * result, so later calls only step the serial index. The destructor ends the thread, and the
 * worker goes with it.
 */
#include "SerialPageRenderer.h"

#include "LabelJsonError.h"

#include <QDebug>
#include <QPromise>

#include <memory>

class SerialPageRenderer::Worker : public QObject
{
public:
    Worker(QString document, QString fontFolder, QSizeF coverBox, double coverPixelRatio)
        : _document(std::move(document))
        , _fontFolder(std::move(fontFolder))
        , _coverBox(coverBox)
        , _coverPixelRatio(coverPixelRatio)
    {}

    PreviewImages page(int index)
    {
        // _error is filled by the read inside showing(), so it is taken only after that call.
        if (!showing(index))
            return {{}, _error};
        return _preview->screenshotToImage(CorvanaPreviewController::LabelImage::Cover, _coverPixelRatio);
    }

    PrintJobPage printPage(int index, const PrintRaster &raster)
    {
        if (!showing(index))
            return {};
        return _preview->printPage(raster);
    }

    QList<UnfitCode> unfitCodes(int count, const PrintRaster &raster)
    {
        if (!showing(0))
            return {};
        return _preview->unfitCodes(count, raster);
    }

private:
    // The label read and showing serial index `index`; false when the document does not read.
    bool showing(int index)
    {
        // The document is read once: after a success _preview is set, after a failure _error is,
        // and either one stops a further attempt. A document that does not read therefore logs a
        // single warning, however many pages are asked for.
        if (!_preview && _error.isEmpty())
            read();
        if (!_preview)
            return false;
        _preview->setSerialIndex(index);
        return true;
    }

    // On the worker's thread, so that the label and everything it makes belong to it.
    void read()
    {
        try {
            _preview = std::make_unique<CorvanaPreviewController>(_document, _fontFolder);
            _preview->setBox(_coverBox);
        } catch (const LabelJsonError &error) {
            _error = QStringLiteral("the serial preview has no label to render: ") + QString::fromUtf8(error.what());
            qWarning().noquote() << _error;
        }
    }

    const QString _document;
    const QString _fontFolder;
    const QSizeF _coverBox;
    const double _coverPixelRatio;
    std::unique_ptr<CorvanaPreviewController> _preview;
    // Why the document does not read; empty until it was tried, and when it reads.
    QString _error;
};

SerialPageRenderer::SerialPageRenderer(const QString &document, const QString &fontFolder, QSizeF coverBox,
                                       double coverPixelRatio, QObject *parent)
    : QObject(parent)
    , _worker(new Worker(document, fontFolder, coverBox, coverPixelRatio))
{
    _thread.setObjectName(QStringLiteral("serial pages"));
    _worker->moveToThread(&_thread);
    // The worker has no parent, since an object with one cannot be moved to another thread. This
    // connection is what frees it, on its own thread as that ends.
    connect(&_thread, &QThread::finished, _worker, &QObject::deleteLater);
    _thread.start();
}

SerialPageRenderer::~SerialPageRenderer()
{
    _thread.quit();
    // quit() lets the call in progress finish first. The wait is needed because _thread is a
    // member, and a QThread must not be destroyed while it still runs.
    _thread.wait();
}

template<typename Result, typename Make>
QFuture<Result> SerialPageRenderer::onWorker(Make make)
{
    // Shared with the call queued on the worker: dropped unrun, it cancels the future.
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> answer = promise->future();
    promise->start();
    // The worker is the context object, so the lambda runs on the worker's thread and is dropped
    // if the worker goes first; the raw pointer it captures is thus valid whenever it runs.
    QMetaObject::invokeMethod(
        _worker,
        [worker = _worker, promise, make = std::move(make)] {
            promise->addResult(make(*worker));
            promise->finish();
        },
        Qt::QueuedConnection);
    return answer;
}

QFuture<PreviewImages> SerialPageRenderer::page(int index)
{
    return onWorker<PreviewImages>([index](Worker &worker) { return worker.page(index); });
}

QFuture<PrintJobPage> SerialPageRenderer::printPage(int index, const PrintRaster &raster)
{
    // The raster is captured by value: the caller's may be gone by the time the queued call runs.
    return onWorker<PrintJobPage>([index, raster](Worker &worker) { return worker.printPage(index, raster); });
}

QFuture<QList<UnfitCode>> SerialPageRenderer::unfitCodes(int count, const PrintRaster &raster)
{
    return onWorker<QList<UnfitCode>>([count, raster](Worker &worker) { return worker.unfitCodes(count, raster); });
}
