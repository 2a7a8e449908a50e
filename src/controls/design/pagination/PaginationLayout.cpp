/*
 * Decides which arrows, page numbers and ellipses a page bar shows and how wide the bar is, as
 * plain calculation without widgets. paginationLayout picks the width and passes it to
 * paginatorItems, which takes off the space of the arrows and leaves the rest to
 * numberContentItems. Pages count from 0 throughout.
 */
#include "PaginationLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// BWNumberPagination makes its buttons barHeight high, also 40; the width computed here suits them
// only while both agree.
constexpr double buttonSize = 40;

PaginationItem pageItem(int page, int currentPage)
{
    return {PaginationItem::Kind::page, page, page == currentPage, true};
}

} // namespace

QList<PaginationItem> numberContentItems(int numberPages, int currentPage, double contentWidth, double height)
{
    if (numberPages < 1 || height <= 0)
        return {};
    currentPage = std::clamp(currentPage, 0, numberPages - 1);
    // With 20 pages, current page 10 and width 320 at height 40 there are 8 spots, both ellipses
    // and shown = 4, which gives 0, dots, 8 to 11, dots, 19.
    const int spots = std::max(0, int(std::floor(std::max(0.0, contentWidth) / height)));
    const bool frontDots = spots < numberPages && currentPage > spots / 2 - 1;
    const bool backDots = spots < numberPages && currentPage < numberPages - spots / 2;
    const int shown = spots - 2 - int(frontDots) - int(backDots);
    if (numberPages == 1)
        return spots >= 1 ? QList<PaginationItem>{pageItem(0, currentPage)} : QList<PaginationItem>{};
    // Too narrow for the first and the last page and the ellipses: the current page alone.
    if (shown < 0)
        return spots >= 1 ? QList<PaginationItem>{pageItem(currentPage, currentPage)} : QList<PaginationItem>{};

    // The middle pages run from first up to but not including last. Near the end they are cut
    // short and slide back: on page 19 of the same example first moves from 17 to 14, so 14 to 18
    // fill all five places.
    int first = std::max(1, currentPage - shown / 2);
    const int last = std::min(first + shown, numberPages - 1);
    if (last - first < shown)
        first = std::clamp(last - shown, 1, numberPages - 1);

    const PaginationItem ellipsis{PaginationItem::Kind::ellipsis, -1, false, false};
    QList<PaginationItem> items{pageItem(0, currentPage)};
    if (frontDots)
        items << ellipsis;
    for (int page = first; page < last; ++page)
        items << pageItem(page, currentPage);
    if (backDots)
        items << ellipsis;
    items << pageItem(numberPages - 1, currentPage);
    return items;
}

QList<PaginationItem> paginatorItems(int numberPages, int currentPage, bool showPrevious, bool showNext,
                                    bool withNumbers, double width, double height)
{
    const int arrows = int(showPrevious) + int(showNext);
    // Arrows that do not fit are left out rather than drawn past the bar.
    const bool room = width >= arrows * height;
    QList<PaginationItem> items;
    if (showPrevious && room)
        items << PaginationItem{PaginationItem::Kind::previous, currentPage - 1, false, currentPage >= 1};
    // Without room for the arrows the numbers get the full width: at 60 with two arrows of 40,
    // both arrows go and one spot remains.
    if (withNumbers)
        items << numberContentItems(numberPages, currentPage, room ? width - arrows * height : width, height);
    if (showNext && room)
        items << PaginationItem{PaginationItem::Kind::next, currentPage + 1, false, currentPage < numberPages - 1};
    return items;
}

PaginationLayout paginationLayout(int numberPages, int currentPage, double width)
{
    if (numberPages < 2)
        return {};
    width = std::max(0.0, width);
    currentPage = std::clamp(currentPage, 0, numberPages - 1);
    const bool showPrevious = currentPage != 0;
    const bool showNext = currentPage != numberPages - 1;
    const int arrows = int(showPrevious) + int(showNext);
    const int fits = int(std::floor(width / buttonSize));
    // At width 800, 20 buttons fit: 50 pages take half of it, 400, while 10 pages on page 0 take
    // (10 + 1) * 40 = 440.
    const double wanted = numberPages > fits + 2 ? width / 2 : (numberPages + arrows) * buttonSize;
    const double barWidth = std::min(wanted, width);
    return {barWidth, paginatorItems(numberPages, currentPage, showPrevious, showNext, true, barWidth, buttonSize)};
}
