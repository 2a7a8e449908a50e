#pragma once
// The sequence page of the barcode panel: the serial number section over the selected codes, its
// first row 18 px down.

#include "EditSerialSeting.h"

class CodeSerialNumber : public EditSerialSeting
{
public:
    explicit CodeSerialNumber(QWidget *parent = nullptr)
        : EditSerialSeting(18, parent)
    {
        setObjectName(QStringLiteral("CodeSerialNumber"));
        frame()->embedInPanel();
    }
};
