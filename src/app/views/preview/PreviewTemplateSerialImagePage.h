#pragma once
// The serial preview's renderer: the label document read once by the editor's preview renderer,
// and every page slot filled in order, the label stepped to the page's serial index and captured at
// once (the renderer paints synchronously, so there is no frame to wait for). One page a turn of
// the event loop, so the window stays responsive and progress shows per page; rendering ends with
// this object.

#include "EventBus.h"
#include "state/CorvanaPreviewController.h"

#include <QObject>
#include <QSizeF>

#include <memory>

class PreviewTemplateSerialContentPageUtil;

class PreviewTemplateSerialImagePage : public QObject
{
    Q_OBJECT

public:
    // Renders into `box` (logical pixels; the label fitted inside), captured at four pixels a
    // pixel. Starts at slot 0 at once; a document that does not read renders nothing.
    PreviewTemplateSerialImagePage(PreviewTemplateSerialContentPageUtil &util, QSizeF box, QObject *parent = nullptr);
    ~PreviewTemplateSerialImagePage() override;

    // Renders the slots from `start` on, skipping those already made.
    void loadData(int start);
    // One page: the label at serial index `index`, captured.
    PreviewImages getOneImage(int index);

    // The document read, or null.
    CorvanaPreviewController *preview() const { return _preview.get(); }

private:
    void renderNext();

    PreviewTemplateSerialContentPageUtil &_util;
    std::unique_ptr<CorvanaPreviewController> _preview;
    int _next = 0;
    bool _scheduled = false;
    EventSubscription _cancelSubscription;
};
