#pragma once
// The time page of the barcode panel: the date and time section over the selected codes, below an
// empty strip of 18 px.

#include "EditTimeSeting.h"

class CodeTime : public EditTimeSeting
{
public:
    explicit CodeTime(QWidget *parent = nullptr)
        : EditTimeSeting(18, parent)
    {
        setObjectName(QStringLiteral("CodeTime"));
        frame()->embedInPanel();
    }
};
