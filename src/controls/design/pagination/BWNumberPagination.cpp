/*
 * Keeps a page count and a clamped current page, and on each change or resize works out how wide
 * the bar should be and centres it. paginationLayout supplies only the width here; the
 * NumberPaginator child works out its buttons again from the width it is given. A tap goes
 * straight to the callback, and the bar moves on only when setPages is called.
 */
#include "BWNumberPagination.h"

#include "NumberPaginator.h"
#include "design/BWPalette.h"

#include <algorithm>
#include <cmath>

namespace {

NumberPaginatorUIConfig barLooks()
{
    NumberPaginatorUIConfig config;
    config.height = BWNumberPagination::barHeight;
    config.buttonRadius = 5;
    config.buttonOutlineColor = BWPalette::color(BWPalette::bodyText);
    config.buttonSelectedForegroundColor = Qt::white;
    config.buttonUnselectedForegroundColor = BWPalette::color(BWPalette::bodyText);
    config.buttonSelectedBackgroundColor = BWPalette::color(BWPalette::primary);
    config.buttonUnselectedBackgroundColor = Qt::white;
    config.mode = ContentDisplayMode::numbers;
    config.mainAxisAlignment = Qt::AlignHCenter;
    return config;
}

} // namespace

BWNumberPagination::BWNumberPagination(int numberPages, int currentPage, std::function<void(int page)> onPageChange,
                                       QWidget *parent)
    : QWidget(parent)
    , _paginator(new NumberPaginator(barLooks(), this))
{
    _paginator->setOnPageChange(std::move(onPageChange));
    setPages(numberPages, currentPage);
}

void BWNumberPagination::setPages(int numberPages, int currentPage)
{
    _numberPages = std::max(0, numberPages);
    // With 5 pages, a current page of 9 becomes 4; with no pages the upper bound stays 0, so the
    // clamp range remains valid.
    _currentPage = std::clamp(currentPage, 0, std::max(0, _numberPages - 1));
    relayout();
}

void BWNumberPagination::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void BWNumberPagination::relayout()
{
    const PaginationLayout layout = paginationLayout(_numberPages, _currentPage, width());
    setFixedHeight(_numberPages < 2 ? 0 : barHeight);
    _paginator->setVisible(_numberPages >= 2);
    if (_numberPages < 2)
        return;
    const int barWidth = int(std::floor(layout.width));
    _paginator->setGeometry((width() - barWidth) / 2, 0, barWidth, barHeight);
    // These arrow conditions must match the ones in paginationLayout, whose width already counts
    // the arrows.
    _paginator->setPages(_numberPages, _currentPage, _currentPage != 0, _currentPage != _numberPages - 1);
}
