#pragma once
// The serial preview's renderer: the page slots filled in order with the covers of the pages the
// count needs (and a few ahead, for paging and a larger count), each made on a worker thread from a
// copy of the label (SerialPageRenderer) and stored when its answer comes; and the pages a run
// prints, made there when the run asks for them. One page is on its way at a
// time; a count that grows takes rendering further. Rendering ends with this object, and an answer
// that comes after it is dropped.

#include "EventBus.h"
#include "SerialPageRenderer.h"

#include <QFuture>
#include <QObject>
#include <QSizeF>

class PreviewTemplateSerialContentPageUtil;

class PreviewTemplateSerialImagePage : public QObject
{
    Q_OBJECT

public:
    // Covers are fitted in `coverBox` (the picture's room on the visible page, logical pixels) at
    // `coverPixelRatio` pixels a logical pixel. Starts at slot 0 at once; a document that does not
    // read makes no page.
    PreviewTemplateSerialImagePage(PreviewTemplateSerialContentPageUtil &util, QSizeF coverBox, double coverPixelRatio,
                                   QObject *parent = nullptr);
    ~PreviewTemplateSerialImagePage() override;

    // Renders the slots the count needs from `start` on, skipping those already made.
    void loadData(int start);
    // One page: the label at serial index `index`, captured on the worker.
    QFuture<PreviewImages> getOneImage(int index);
    // The print job's page of serial index `index` for the printer's `raster`, made on the worker.
    QFuture<PrintJobPage> printPage(int index, const PrintRaster &raster) { return _pages.printPage(index, raster); }
    // Whether a page is on its way.
    bool rendering() const { return _rendering; }

private:
    void renderNext();
    void captured(int index, const PreviewImages &page);

    PreviewTemplateSerialContentPageUtil &_util;
    SerialPageRenderer _pages;
    int _next = 0;
    bool _rendering = false;
    EventSubscription _cancelSubscription;
};
