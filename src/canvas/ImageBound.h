#pragma once
// The bound on every image made from a label: its label images, the page of a print job and the
// pictures spread into that page's dots. A stored label, or a node on it, may be of any size, and
// one metres wide would ask for gigabytes; past the bound no image is made.

#include <QSizeF>

#include <limits>

namespace ImageBound {

// 32 Mi pixels, 128 MiB at four bytes a pixel: a label of 190 mm a side (the largest the new-label
// dialog makes) at 600 dpi takes 20 Mi dots, and a 4-inch label at 300 dpi 2 m of length.
inline constexpr double maxPixels = 32.0 * 1024 * 1024;

// The smaller images of a label past the bound only stand for it (its cover in the template
// lists): a quarter of the bound is plenty for that, and quick to make.
inline constexpr double standInPixels = maxPixels / 4;

// The largest magnitude of a real number a stored label or template holds: a length of this many
// millimetres is, in the label images' 12 pixels a millimetre (3 canvas units of 4 pixels each),
// still a pixel count an int holds, as Qt counts every image, size and rectangle. Past it nothing
// can be drawn: the readers of stored labels and templates refuse such a number, never draw it as
// nothing or open the file without it. A label well past the images' bound still opens and is
// drawn; only its images are refused.
inline constexpr double maxStoredReal = std::numeric_limits<int>::max() / 12.0;

// Whether a stored real is within maxStoredReal. A number that is not finite passes: JSON text
// cannot hold one, and a document given in memory keeps its readers' own rule for it (a size that
// cannot be used takes its kind's smallest size).
bool holdsStoredReal(double value);

// `value` brought within maxStoredReal: the nearest bound past it. Not a number stays as it is.
double withinStoredReal(double value);

// Whether an image of `pixels` (each side rounded up) may be made, within `limit` pixels (the
// bound unless told); an infinite or not-a-number size may not.
bool admits(QSizeF pixels, double limit = maxPixels);

// The largest factor, at most 1, by which `pixels` scaled stays within `limit`; 0 when none does.
double fittingScale(QSizeF pixels, double limit = maxPixels);

} // namespace ImageBound
