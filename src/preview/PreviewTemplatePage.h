#pragma once
// The single print preview: the dialog's title bar over the left column (printer, copies, Print)
// and the right column (the label as shown, zoom), both showing the state of its controller; and
// the routines that open and close it under its tag.

#include "TemplateBean.h"
#include "design/BWDebounceClickDelegate.h"

#include <QFuture>
#include <QWidget>

class BWDialogTitleBar;
class PreviewTemplateLeftBar;
class PreviewTemplateRightBar;
class PreviewTemplateUtil;

class PreviewTemplatePage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int pageWidth = 770;
    static constexpr int pageHeight = 540;
    static constexpr int padding = 32;
    static constexpr int columnGap = 30;

    static QString tag();

    // `clock` times the debounce of the page's taps (the system's when empty).
    explicit PreviewTemplatePage(const TemplateBean &record, QWidget *parent = nullptr, BWMillisClock clock = {});

    PreviewTemplateUtil *util() const { return _util; }
    BWDialogTitleBar *titleBar() const { return _titleBar; }
    PreviewTemplateLeftBar *leftBar() const { return _left; }
    PreviewTemplateRightBar *rightBar() const { return _right; }

private:
    void rebuild();

    PreviewTemplateUtil *_util;
    BWDialogTitleBar *_titleBar;
    PreviewTemplateLeftBar *_left;
    PreviewTemplateRightBar *_right;
};

// Opens the preview of `record` (the label rendered: "editCoverDataString" as shown,
// "printDataString" on white) as a centred dialog that a click outside does not close. The future
// completes when the dialog closes.
QFuture<void> showPreviewTemplateDialog(const TemplateBean &record);
void dismissPreviewTemplateDialog();
