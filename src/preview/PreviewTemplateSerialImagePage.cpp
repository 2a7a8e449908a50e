/*
 * Fills the controller's page slots one at a time, in order, as far as the controller wants them.
 * Each answer stores its page or allows one retry, then asks for the next, so the chain runs until
 * nothing is wanted and a count change starts it again. The controller must already hold its
 * record, as the page maker takes the label from it here.
 */
#include "PreviewTemplateSerialImagePage.h"

#include "AppEvents.h"
#include "CacheHelper.h"
#include "PreviewTemplateSerialContentPageUtil.h"
#include "WhenAnswered.h"

#include <QDebug>

#include <algorithm>

PreviewTemplateSerialImagePage::PreviewTemplateSerialImagePage(PreviewTemplateSerialContentPageUtil &util,
                                                               QSizeF coverBox, double coverPixelRatio, QObject *parent)
    : QObject(parent)
    , _util(util)
    , _pages(util.templateBean().editJsonString.value_or(QString()), CacheHelper::fontsPath(), coverBox,
             coverPixelRatio)
{
    _util.setRestartHook([this] { loadData(_util.renderedIndex()); });
    _util.setPrintPageSource([this](int index, const PrintRaster &raster) { return printPage(index, raster); });
    _util.setUnfitCodesSource([this](int count, const PrintRaster &raster) { return _pages.unfitCodes(count, raster); });
    _cancelSubscription = eventBus().on<DealImagesCancelEvent>(this, [this](const DealImagesCancelEvent &) {
        // Only the waiting print or page jump is given up; the pages go on being made.
        _util.dropWaitingAction();
    });
    loadData(0);
}

PreviewTemplateSerialImagePage::~PreviewTemplateSerialImagePage()
{
    // The hooks capture this object, and the controller could still call them after it has gone.
    _util.setRestartHook({});
    _util.setPrintPageSource({});
    _util.setUnfitCodesSource({});
}

void PreviewTemplateSerialImagePage::loadData(int start)
{
    _next = start;
    renderNext();
}

QFuture<PreviewImages> PreviewTemplateSerialImagePage::getOneImage(int index)
{
    return _pages.page(index);
}

void PreviewTemplateSerialImagePage::renderNext()
{
    // The page on its way goes on from _next when it comes.
    if (_rendering)
        return;
    // Read anew for each page, so a raised count takes effect midway: count 1 wants 6 slots, count
    // 20 wants 25.
    const int end = _util.pagesWanted();
    while (_next < end && !_util.needsPage(_next))
        ++_next;
    if (_next >= end)
        return;
    const int index = _next++;
    _rendering = true;
    whenAnswered(getOneImage(index), *this, [this, index](const PreviewImages &page) { captured(index, page); });
}

void PreviewTemplateSerialImagePage::captured(int index, const PreviewImages &page)
{
    _rendering = false;
    if (page.ok()) {
        qDebug().noquote() << QStringLiteral("index:%1 ").arg(index);
        _util.pageMade(index, page.images.value(QStringLiteral("bg_image")));
    } else if (_util.markRetried(index)) {
        // Once more, at the same serial index.
        _next = std::min(_next, index);
    }
    renderNext();
}
