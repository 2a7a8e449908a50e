#pragma once
// The page bar under the application's paged lists: square page buttons 40 high with the first
// and the last page always shown, ellipses for skipped pages and previous/next arrows. It sizes
// itself to the page count within its width and is empty below two pages. Pages count from 0.

#include "PaginationLayout.h"

#include <QWidget>

#include <functional>

class NumberPaginator;

class BWNumberPagination : public QWidget
{
    Q_OBJECT

public:
    static constexpr int barHeight = 40;

    BWNumberPagination(int numberPages, int currentPage, std::function<void(int page)> onPageChange,
                       QWidget *parent = nullptr);

    void setPages(int numberPages, int currentPage);
    NumberPaginator *paginator() const { return _paginator; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();

    int _numberPages = 0;
    int _currentPage = 0;
    NumberPaginator *_paginator;
};
