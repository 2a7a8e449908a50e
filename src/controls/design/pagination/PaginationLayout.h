#pragma once
// Which buttons the page-number bar shows, as pure functions of the page count, the current page
// and the width: the numbered content between the arrows, and the whole bar with its width.

#include <QList>

struct PaginationItem
{
    enum class Kind { previous, page, ellipsis, next };

    Kind kind = Kind::page;
    // 0-based page of a page button (the button shows page + 1), or the page an arrow goes to.
    int page = -1;
    bool selected = false;
    bool enabled = true;

    bool operator==(const PaginationItem &) const = default;
};

struct PaginationLayout
{
    double width = 0;
    QList<PaginationItem> items;
};

// The numbered buttons and ellipses that fit `contentWidth` as squares of `height`: the first and
// the last page, the pages around the current one, ellipses where pages are skipped. Never more
// buttons than fit; when not even the first and last page fit, only the current page (or nothing).
QList<PaginationItem> numberContentItems(int numberPages, int currentPage, double contentWidth, double height);

// The paginator's row in `width`: the previous arrow, the numbered content when `withNumbers`, the
// next arrow; arrows that do not fit are left out.
QList<PaginationItem> paginatorItems(int numberPages, int currentPage, bool showPrevious, bool showNext,
                                    bool withNumbers, double width, double height);

// The page bar of `numberPages` pages in a space `width` wide, with buttons 40 square: empty below
// two pages; otherwise its width (never more than `width`) and its items from left to right.
PaginationLayout paginationLayout(int numberPages, int currentPage, double width);
