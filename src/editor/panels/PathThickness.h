#pragma once
// The thickness row the shape and line panels share: points, 0.1 to 5, steps of 0.1 and 1.

#include "EditNumberBox.h"

inline EditNumberBox<double>::Options pathThicknessOptions()
{
    return {.unit = QStringLiteral("pt"), .min = 0.1, .max = 5.0, .smallChange = 0.1, .largeChange = 1};
}
