/*
 * Builds the serial preview's dialog page and opens or dismisses it under one tag. The constructor
 * makes the controller first, then the visible page that reads it, gives the controller the record
 * and last creates the renderer that fills it.
 */
#include "PreviewTemplateSerialPage.h"

#include "PreviewTemplatePage.h"
#include "PreviewTemplateSerialContentPage.h"
#include "PreviewTemplateSerialContentPageUtil.h"
#include "PreviewTemplateSerialImagePage.h"
#include "design/dialog/BWDialogHelper.h"

#include <QVBoxLayout>

QString PreviewTemplateSerialPage::tag()
{
    return QStringLiteral("PreviewTemplateSerial");
}

PreviewTemplateSerialPage::PreviewTemplateSerialPage(const TemplateBean &record, QWidget *parent, BWMillisClock clock)
    : QWidget(parent)
    , _util(new PreviewTemplateSerialContentPageUtil(this))
{
    setFixedSize(PreviewTemplatePage::pageWidth, PreviewTemplatePage::pageHeight);
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    _content = new PreviewTemplateSerialContentPage(*_util, this, clock);
    stack->addWidget(_content);
    // The record goes in before the renderer is made, because the renderer starts on slot 0 as
    // soon as it is constructed.
    _util->start(record);
    // The covers are made at the size they are shown at, on this screen's pixels.
    _renderer = new PreviewTemplateSerialImagePage(*_util, PreviewTemplateSerialContentPage::coverBox(),
                                                   devicePixelRatioF(), this);
}

// The renderer holds a reference to the controller, so leaving both to the widget's child cleanup
// could free the controller first.
PreviewTemplateSerialPage::~PreviewTemplateSerialPage()
{
    // Rendering ends before the controller it fills.
    delete _renderer;
}

QFuture<void> showPreviewTemplateSerialDialog(const TemplateBean &record)
{
    // The dialog's answer carries nothing the caller needs, so it is dropped and the future tells
    // only of the closing.
    return BWDialogHelper::showCenterDialog<QVariant>(new PreviewTemplateSerialPage(record), false,
                                                      PreviewTemplateSerialPage::tag())
        .then([](const std::optional<QVariant> &) {});
}

void dismissPreviewTemplateSerialDialog()
{
    BWDialogHelper::dismiss({}, PreviewTemplateSerialPage::tag());
}
