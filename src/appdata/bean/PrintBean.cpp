/*
 * Fills a list of blank page rows; list position 0 holds index 1.
 */
#include "PrintBean.h"

QList<PrintBean> PrintBean::serialPages()
{
    QList<PrintBean> pages;
    pages.reserve(serialPageCount);
    for (int index = 1; index <= serialPageCount; ++index)
        pages.append(PrintBean{.index = index});
    return pages;
}
