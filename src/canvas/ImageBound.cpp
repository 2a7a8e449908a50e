#include "ImageBound.h"

#include <algorithm>
#include <cmath>

namespace ImageBound {

bool admits(QSizeF pixels)
{
    const double width = std::ceil(pixels.width());
    const double height = std::ceil(pixels.height());
    // Written so that a not-a-number side fails every comparison and is refused.
    return width >= 0 && height >= 0 && width <= maxPixels && height <= maxPixels && width * height <= maxPixels;
}

double fittingScale(QSizeF pixels)
{
    if (admits(pixels))
        return 1;
    const double width = pixels.width();
    const double height = pixels.height();
    if (!(width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height)))
        return 0;
    double scale = std::min({std::sqrt(maxPixels / width / height), maxPixels / width, maxPixels / height});
    // Rounding each side up may still overshoot by a row or a column.
    while (scale > 0 && !admits(pixels * scale))
        scale *= 0.999;
    return scale;
}

} // namespace ImageBound
