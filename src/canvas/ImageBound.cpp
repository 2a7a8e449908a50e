#include "ImageBound.h"

#include <algorithm>
#include <cmath>

namespace ImageBound {

bool holdsStoredReal(double value)
{
    return !std::isfinite(value) || std::abs(value) <= maxStoredReal;
}

double withinStoredReal(double value)
{
    return std::clamp(value, -maxStoredReal, maxStoredReal);
}

bool admits(QSizeF pixels, double limit)
{
    const double width = std::ceil(pixels.width());
    const double height = std::ceil(pixels.height());
    // Written so that a not-a-number side fails every comparison and is refused.
    return width >= 0 && height >= 0 && width <= limit && height <= limit && width * height <= limit;
}

double fittingScale(QSizeF pixels, double limit)
{
    if (admits(pixels, limit))
        return 1;
    const double width = pixels.width();
    const double height = pixels.height();
    if (!(width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height)))
        return 0;
    double scale = std::min({std::sqrt(limit / width / height), limit / width, limit / height});
    // Rounding each side up may still overshoot by a row or a column.
    while (scale > 0 && !admits(pixels * scale, limit))
        scale *= 0.999;
    return scale;
}

} // namespace ImageBound
