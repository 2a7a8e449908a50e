#pragma once
// The serial preview's pages made on a worker thread: the worker reads a copy of the label document
// of its own (nothing of a label is shared between threads) and, for each page asked for, steps the
// serial index and renders either the cover the preview shows, fitted in its box, or the page a
// print job sends, on the printer's dot grid. Pages are made one after another in the order asked
// for; each answers through its future. Deleting the renderer waits for the page being made and
// drops those still asked for (their futures end cancelled).

#include "state/CorvanaPreviewController.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QThread>

class SerialPageRenderer : public QObject
{
    Q_OBJECT

public:
    // `document`: the label document's JSON text, drawn in the faces of `fontFolder` (the editor's
    // fonts folder). The cover is fitted in `coverBox` (logical pixels) at `coverPixelRatio` pixels
    // a logical pixel.
    SerialPageRenderer(const QString &document, const QString &fontFolder, QSizeF coverBox, double coverPixelRatio,
                       QObject *parent = nullptr);
    ~SerialPageRenderer() override;

    // The cover of serial index `index` (from 0): "bg_image" as PNG, or why it could not be made.
    QFuture<PreviewImages> page(int index);
    // The print job's page of serial index `index` for `raster` (CorvanaPreviewController::
    // printPage); no image when it could not be made.
    QFuture<PrintJobPage> printPage(int index, const PrintRaster &raster);
    // The codes that do not print as their boxes show on `raster` on any of the first `count` pages
    // (CorvanaPreviewController::unfitCodes); none when the document does not read.
    QFuture<QList<UnfitCode>> unfitCodes(int count, const PrintRaster &raster);

private:
    class Worker;

    // Runs `make` on the worker and answers its result through the future.
    template<typename Result, typename Make>
    QFuture<Result> onWorker(Make make);

    QThread _thread;
    // Lives on the thread; deleted there when the thread ends.
    Worker *_worker;
};
