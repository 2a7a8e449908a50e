#pragma once
// The serial print preview's dialog page: its controller, the renderer that makes the page images
// on a worker thread into the controller's slots, and the visible page over the whole area.

#include "TemplateBean.h"
#include "design/BWDebounceClickDelegate.h"

#include <QFuture>
#include <QWidget>

class PreviewTemplateSerialContentPage;
class PreviewTemplateSerialContentPageUtil;
class PreviewTemplateSerialImagePage;

class PreviewTemplateSerialPage : public QWidget
{
    Q_OBJECT

public:
    // Its size, padding and gap between the columns are the single preview's (PreviewTemplatePage).
    static QString tag();

    // `clock` times the debounce of the page's taps (the system's when empty).
    explicit PreviewTemplateSerialPage(const TemplateBean &record, QWidget *parent = nullptr, BWMillisClock clock = {});
    ~PreviewTemplateSerialPage() override;

    PreviewTemplateSerialContentPageUtil *util() const { return _util; }
    PreviewTemplateSerialImagePage *renderer() const { return _renderer; }
    PreviewTemplateSerialContentPage *content() const { return _content; }

private:
    PreviewTemplateSerialContentPageUtil *_util;
    PreviewTemplateSerialImagePage *_renderer = nullptr;
    PreviewTemplateSerialContentPage *_content;
};

// Opens the serial preview of `record` (its "editJsonString" the label document) as a centred
// dialog that a click outside does not close; the future completes when it closes.
QFuture<void> showPreviewTemplateSerialDialog(const TemplateBean &record);
void dismissPreviewTemplateSerialDialog();
