/*
 * Builds the visible page of the serial preview over a controller it only refers to, which must
 * outlive it. Taps and count changes go to the controller, and its update callback copies the
 * state back into both columns. Unlike the single preview, it starts nothing itself: the record
 * and the printers are loaded by the controller's own start.
 */
#include "PreviewTemplateSerialContentPage.h"

#include "PreviewImageBar.h"
#include "PreviewTemplateLeftBar.h"
#include "PreviewTemplatePage.h"
#include "PreviewTemplateRightBar.h"
#include "PreviewTemplateSerialContentPageUtil.h"
#include "PrinterUtil.h"
#include "design/BWTextStyle.h"
#include "design/BWTranslation.h"
#include "design/dialog/BWDialogTitleBar.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

PreviewTemplateSerialContentPage::PreviewTemplateSerialContentPage(PreviewTemplateSerialContentPageUtil &util,
                                                                   QWidget *parent, BWMillisClock clock)
    : QWidget(parent)
    , _util(util)
{
    setAutoFillBackground(true);
    fillBackground(this, Qt::white);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _titleBar = new BWDialogTitleBar(BWTranslation::text(QStringLiteral("print_preview")), this);
    column->addWidget(_titleBar);

    auto *body = new QHBoxLayout;
    const int padding = PreviewTemplatePage::padding;
    body->setContentsMargins(padding, padding, padding, padding);
    body->setSpacing(PreviewTemplatePage::columnGap);
    PreviewLeftBarCallbacks left;
    left.printer.onRefresh = [this] { _util.loadPrinter(); };
    left.printer.onSettings = [] { PrinterUtil::preferences(); };
    left.printer.onChoose = [this](QWidget *box) { _util.onPrinter(box); };
    left.onPrint = [this] { _util.onSend(); };
    // A changed count caps itself at the last slot, goes back to page 1 and lets the renderer make
    // further pages.
    left.onNumChange = [this] { _util.onNumChange(); };
    _left = new PreviewTemplateLeftBar(_util.countController(), left, PreviewTemplateSerialContentPageUtil::maxPages,
                                       this, clock);
    body->addWidget(_left, 1);
    PreviewPageCallbacks right;
    right.onImageSmall = [this] { _util.onImageSmall(); };
    right.onImageBig = [this] { _util.onImageBig(); };
    right.onImageFit = [this] { _util.onImageFit(); };
    right.onFirst = [this] { _util.onFirstPage(); };
    right.onPre = [this] { _util.onPrePage(); };
    right.onNext = [this] { _util.onNextPage(); };
    right.onLast = [this] { _util.onLastPage(); };
    _right = new PreviewTemplateRightBar(right, this, clock);
    body->addWidget(_right);
    column->addLayout(body, 1);

    // Installing the callback does not run it: the columns get their first values at the
    // controller's next update, such as the one when page 1 is made.
    _util.setUpdateCallback([this] { rebuild(); });
}

QSizeF PreviewTemplateSerialContentPage::coverBox()
{
    // Repeats the layout's sums without a layout: 540 less 2 * 32 of padding is 476, less the
    // title bar's height. A change to the margins or bars above has to be made here too, or the
    // covers no longer fit their room.
    const int column = PreviewTemplatePage::pageHeight - BWDialogTitleBar::barHeight - 2 * PreviewTemplatePage::padding;
    return PreviewImageBar::room(QSizeF(PreviewTemplateRightBar::imageBarSize(column)));
}

void PreviewTemplateSerialContentPage::rebuild()
{
    // Print is off until page 1 is made, and again from the start of a run until its end is told.
    _left->setValues(PrinterUtil::currentPrinter(), _util.ready());
    const TemplateBean &record = _util.templateBean();
    PreviewRightBarValues values;
    values.image = _util.shownCover();
    values.title = record.title;
    values.columnCount = record.column_count;
    values.widthMm = record.width;
    values.heightMm = record.height;
    values.zoom = _util.zoom();
    // The controller counts pages from 1, the bar from 0: page 3 goes in as index 2.
    values.index = _util.page() - 1;
    // Read from the count field itself, so an empty field gives 0 pages.
    values.total = _util.countValue();
    _right->setValues(values);
}
