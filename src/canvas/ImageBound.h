#pragma once
// The bound on every image made from a label: its label images, the page of a print job and the
// pictures spread into that page's dots. A stored label, or a node on it, may be of any size, and
// one metres wide would ask for gigabytes; past the bound no image is made.

#include <QSizeF>

namespace ImageBound {

// 32 Mi pixels, 128 MiB at four bytes a pixel: a label of 190 mm a side (the largest the new-label
// dialog makes) at 600 dpi takes 20 Mi dots, and a 4-inch label at 300 dpi 2 m of length.
inline constexpr double maxPixels = 32.0 * 1024 * 1024;

// Whether an image of `pixels` (each side rounded up) may be made; an infinite or not-a-number
// size may not.
bool admits(QSizeF pixels);

// The largest factor, at most 1, by which `pixels` scaled is admitted; 0 when none is.
double fittingScale(QSizeF pixels);

} // namespace ImageBound
