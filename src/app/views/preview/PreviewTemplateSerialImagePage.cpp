/*
 * Fills the serial preview through a chain of zero-delay timers: loadData sets the next slot and
 * schedules renderNext, which handles one slot and calls loadData again until maxPages is reached.
 * The shared util tells which slots still need a page and receives the finished images.
 */
#include "PreviewTemplateSerialImagePage.h"

#include "AppEvents.h"
#include "CacheUtil.h"
#include "LabelJsonError.h"
#include "PreviewTemplateSerialContentPageUtil.h"

#include <QDebug>
#include <QTimer>

#include <utility>

PreviewTemplateSerialImagePage::PreviewTemplateSerialImagePage(PreviewTemplateSerialContentPageUtil &util, QSizeF box,
                                                               QObject *parent)
    : QObject(parent)
    , _util(util)
{
    // A LabelJsonError from building the controller leaves _preview null, and loadData then
    // schedules nothing.
    try {
        // The editor's fonts folder: a page is drawn in the faces the editor shows.
        _preview = std::make_unique<CorvanaPreviewController>(util.templateBean().editJsonString.value_or(QString()),
                                                              CacheUtil::getFontDriPath());
        _preview->setBox(box);
    } catch (const LabelJsonError &error) {
        qWarning().noquote() << "the serial preview has no label to render:" << QString::fromUtf8(error.what());
    }
    _cancelSubscription = eventBus().on<DealImagesCancelEvent>(this, [this](const DealImagesCancelEvent &) {
        _util.dropWaitingAction();
    });
    loadData(0);
}

PreviewTemplateSerialImagePage::~PreviewTemplateSerialImagePage() = default;

void PreviewTemplateSerialImagePage::loadData(int start)
{
    _next = start;
    // The exchange marks a turn as scheduled and tells whether one already was. A second call
    // before the timer fires only moves _next, so two chains never run side by side.
    if (!_preview || std::exchange(_scheduled, true))
        return;
    QTimer::singleShot(0, this, &PreviewTemplateSerialImagePage::renderNext);
}

// Needs a non-null _preview; renderNext has one because loadData schedules it only then.
PreviewImages PreviewTemplateSerialImagePage::getOneImage(int index)
{
    _preview->setSerialIndex(index);
    return _preview->screenshotToImage();
}

void PreviewTemplateSerialImagePage::renderNext()
{
    // Cleared first, or the loadData call at the end could not schedule the next turn.
    _scheduled = false;
    const int index = _next;
    if (index >= PreviewTemplateSerialContentPageUtil::maxPages)
        return;
    // Advanced before the page is made, so a loadData call arriving meanwhile sets _next and the
    // last line keeps that start.
    _next = index + 1;
    if (_util.needsPage(index)) {
        PreviewImages page = getOneImage(index);
        // A second attempt happens in the same turn if markRetried allows it; if that fails too,
        // the slot stays unmade and the chain moves on.
        if (!page.ok() && _util.markRetried(index))
            page = getOneImage(index);
        if (page.ok()) {
            qDebug().noquote() << QStringLiteral("index:%1 ").arg(index);
            _util.pageMade(index, page.images.value(QStringLiteral("bg_image")),
                           page.images.value(QStringLiteral("bg_white")));
        }
    }
    loadData(_next);
}
