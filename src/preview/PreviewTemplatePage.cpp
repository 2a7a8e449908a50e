/*
 * Builds the single print preview and joins its two columns to a controller the page owns. Taps on
 * Print, the printer box and the zoom buttons go to the controller; printer settings go straight
 * to PrinterUtil. The controller answers through one update function, which copies its whole state
 * into both columns again. Opening and closing meet only in the shared tag.
 */
#include "PreviewTemplatePage.h"

#include "PreviewTemplateLeftBar.h"
#include "PreviewTemplateRightBar.h"
#include "PreviewTemplateUtil.h"
#include "PrinterUtil.h"
#include "design/BWTextStyle.h"
#include "design/BWTranslation.h"
#include "design/dialog/BWDialogHelper.h"
#include "design/dialog/BWDialogTitleBar.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

QString PreviewTemplatePage::tag()
{
    return QStringLiteral("PreviewTemplate");
}

QFuture<void> showPreviewTemplateDialog(const TemplateBean &record)
{
    // The dialog's answer is dropped, so a caller learns that it closed but not how.
    return BWDialogHelper::showCenterDialog<bool>(new PreviewTemplatePage(record), false, PreviewTemplatePage::tag())
        .then([](std::optional<bool>) {});
}

void dismissPreviewTemplateDialog()
{
    BWDialogHelper::dismiss({}, PreviewTemplatePage::tag());
}

PreviewTemplatePage::PreviewTemplatePage(const TemplateBean &record, QWidget *parent, BWMillisClock clock)
    : QWidget(parent)
    , _util(new PreviewTemplateUtil(this))
{
    setFixedSize(pageWidth, pageHeight);
    fillBackground(this, Qt::white);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _titleBar = new BWDialogTitleBar(BWTranslation::text(QStringLiteral("print_preview")), this);
    column->addWidget(_titleBar);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(padding, padding, padding, padding);
    body->setSpacing(columnGap);
    PreviewLeftBarCallbacks left;
    left.printer.onRefresh = [this] { _util->loadPrinter(); };
    left.printer.onSettings = [] { PrinterUtil::preferences(); };
    left.printer.onChoose = [this](QWidget *box) { _util->onPrinter(box); };
    left.onPrint = [this] { _util->onSend(); };
    _left = new PreviewTemplateLeftBar(_util->copies(), left, PreviewTemplateLeftBar::defaultMaxNum, this, clock);
    // The stretch gives this column what the fixed right one leaves: 770 - 2 * 32 - 30 - 416 = 260
    // pixels.
    body->addWidget(_left, 1);
    // The paging callbacks stay empty: rebuild sets neither index nor total, so the bar keeps page
    // 0 of 1.
    PreviewPageCallbacks right;
    right.onImageSmall = [this] { _util->onImageSmall(); };
    right.onImageBig = [this] { _util->onImageBig(); };
    right.onImageFit = [this] { _util->onImageFit(); };
    _right = new PreviewTemplateRightBar(right, this, clock);
    body->addWidget(_right);
    column->addLayout(body, 1);

    // Comes after both columns are built, because rebuild writes into them as soon as the
    // controller calls it.
    _util->setUpdate([this] { rebuild(); });
    _util->setTemplate(record);
    _util->loadPrinter();
}

void PreviewTemplatePage::rebuild()
{
    _left->setValues(PrinterUtil::currentPrinter(), _util->enabled());
    const TemplateBean &record = _util->templateRecord();
    PreviewRightBarValues values;
    values.image = record.editCoverData;
    values.title = record.title;
    values.columnCount = record.column_count;
    values.widthMm = record.width;
    values.heightMm = record.height;
    values.zoom = _util->zoom();
    _right->setValues(values);
}
