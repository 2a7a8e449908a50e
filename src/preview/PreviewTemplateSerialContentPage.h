#pragma once
// The visible page of the serial print preview: the dialog's title bar over the left column
// (printer, number of labels up to 200, Print while page 1 is made and no run is sent) and the
// right column (the page shown, zoom, page controls for the number of labels), both showing the
// state of the preview's controller.

#include "design/BWDebounceClickDelegate.h"

#include <QSizeF>
#include <QWidget>

class BWDialogTitleBar;
class PreviewTemplateLeftBar;
class PreviewTemplateRightBar;
class PreviewTemplateSerialContentPageUtil;

class PreviewTemplateSerialContentPage : public QWidget
{
    Q_OBJECT

public:
    PreviewTemplateSerialContentPage(PreviewTemplateSerialContentPageUtil &util, QWidget *parent = nullptr,
                                     BWMillisClock clock = {});

    // The room the page's picture has on the page (logical pixels), known before the page is laid
    // out: the covers are made to fit it.
    static QSizeF coverBox();

    BWDialogTitleBar *titleBar() const { return _titleBar; }
    PreviewTemplateLeftBar *leftBar() const { return _left; }
    PreviewTemplateRightBar *rightBar() const { return _right; }

private:
    void rebuild();

    PreviewTemplateSerialContentPageUtil &_util;
    BWDialogTitleBar *_titleBar;
    PreviewTemplateLeftBar *_left;
    PreviewTemplateRightBar *_right;
};
