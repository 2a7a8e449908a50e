#pragma once
// The input filter of the editor's number fields: only a non-negative number with at most `scale`
// decimals can be typed; every deletion passes and the number box's commit sorts out the rest.

#include "design/BWInputFormatter.h"

#include <QRegularExpression>

class PrecisionLimitFormatter : public BWInputFormatter
{
public:
    explicit PrecisionLimitFormatter(int scale);

    BWEditValue formatEditUpdate(const BWEditValue &oldValue, const BWEditValue &newValue) const override;

private:
    int _scale;
    QRegularExpression _exp;
};
