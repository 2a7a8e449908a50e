#pragma once
// One page row of the serial print preview.

#include <QByteArray>
#include <QList>

struct PrintBean
{
    int index = 1; // from 1
    QByteArray cover;     // PNG, empty until the page is rendered
    bool retried = false; // a failed rendering was tried again

    static constexpr int serialPageCount = 200;
    // The rows of the serial preview, indexes 1 to 200.
    static QList<PrintBean> serialPages();
};
