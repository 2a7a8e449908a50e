/*
 * Shows the state of a loader it doesn't own and replaces its whole body whenever that loader asks
 * for it. The constructor calls rebuild(), which registers itself as the loader's callback, drops
 * the old views and builds either an empty page or a scroll area with an optional footer. Page
 * changes go back to the loader, whose next callback brings the new state on screen.
 */
#include "SceneListWidget.h"

#include "AppTranslation.h"
#include "SceneEmptyPage.h"
#include "SceneGridBox.h"
#include "SceneGridCell.h"
#include "SceneListCell.h"
#include "ScenePageUtil.h"
#include "design/pagination/BWNumberPagination.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace {

SceneCellInputs inputsOf(const TemplateBean &record)
{
    SceneCellInputs inputs;
    inputs.cover.address = record.cover;
    inputs.title = record.title;
    inputs.width = record.width;
    inputs.height = record.height;
    // The record is captured by value, so the tap still has its template after the loader's list
    // changes.
    inputs.onTap = [record] { ScenePageUtil::onTapScene(record); };
    return inputs;
}

} // namespace

SceneListWidget::SceneListWidget(ScenePageUtil *loader, QWidget *parent)
    : QWidget(parent)
    , _loader(loader)
    , _layout(new QVBoxLayout(this))
{
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(0);
    rebuild();
}

void SceneListWidget::rebuild()
{
    if (!_loader)
        return;
    // The loader may outlive this view, so the callback holds a QPointer and does nothing once the
    // view is gone.
    _loader->setRebuild([view = QPointer<SceneListWidget>(this)] {
        if (view)
            view->rebuild();
    });
    // The old views may be where the tap that rebuilds came from: they go once it has returned.
    for (QWidget *old : {_body.data(), _footer.data()}) {
        if (!old)
            continue;
        // Deletion waits for the event loop, so the old view leaves the layout and is hidden now;
        // otherwise it would show along with the new one.
        _layout->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    // The retired widgets are still alive here, so these pointers would not clear themselves yet.
    // The early return below and a single page both rely on them being null already.
    _content = nullptr;
    _pagination = nullptr;
    _footer = nullptr;

    const ScenePageUtil &loader = *_loader;
    if (loader.templates().isEmpty()) {
        QString text;
        if (loader.loading())
            text = translate("refresh_header_loading");
        else
            text = translate(loader.search() ? "empty_search" : "empty_template");
        // The flag is true only once loading has ended and a keyword is set.
        auto *empty = new SceneEmptyPage(text, !loader.loading() && !loader.keyword().isEmpty(), this);
        _content = empty;
        _body = empty;
        _layout->addWidget(empty, 1);
        return;
    }

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(buildEntries());
    _body = scroll;
    _layout->addWidget(scroll, 1);

    if (loader.totalPages() > 1) {
        auto *footer = new QWidget(this);
        auto *margins = new QVBoxLayout(footer);
        margins->setContentsMargins(0, 10, 0, 10);
        // The bar counts pages from zero, so page 3 is passed as 2. The index it reports goes to
        // onPageChange unchanged.
        _pagination = new BWNumberPagination(
            loader.totalPages(), loader.pageNumber() - 1,
            [loader = QPointer<ScenePageUtil>(_loader)](int index) {
                if (loader)
                    loader->onPageChange(index);
            },
            footer);
        margins->addWidget(_pagination);
        _footer = footer;
        _layout->addWidget(footer);
    }
}

// Needs a live loader, which rebuild() has checked. The returned page has no parent; the scroll
// area takes ownership of it in setWidget(). _content is set to the grid or list inside it, not to
// the page.
QWidget *SceneListWidget::buildEntries()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setSpacing(0);
    if (_loader->grid()) {
        column->setContentsMargins(0, 0, 0, 16);
        auto *grid = new SceneGridBox(page);
        // The cell width doubles as the cover height, which makes the cover area square. It is
        // worked out from this widget's width at the time of building.
        for (const TemplateBean &record : _loader->templates())
            grid->addCell(new SceneGridCell(inputsOf(record), SceneGridBox::cellWidth(width())));
        column->addWidget(grid);
        _content = grid;
    } else {
        column->setContentsMargins(SceneGridBox::side, 0, SceneGridBox::side, 16);
        auto *list = new QWidget(page);
        auto *rows = new QVBoxLayout(list);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
        for (const TemplateBean &record : _loader->templates())
            rows->addWidget(new SceneListCell(inputsOf(record), list));
        column->addWidget(list);
        _content = list;
    }
    column->addStretch();
    return page;
}
