#pragma once
// Mono pages of a known pattern for the printing tests, and how far a page a reader rasterised
// departs from one.

#include "PixspoolTypes.h"

#include <QImage>

// A Mono page whose pixels are ink or not from a fixed random sequence, so that no shifted, turned
// or mirrored reading matches it, in rows of `bytesPerLine` bytes (0: packed) whose bits and bytes
// after the last pixel are all set.
pixspool::PImage monoPage(int width, int height, int bytesPerLine);

// The pixels of `page` that are not black where the image has ink and white where it has none;
// every pixel when the sizes differ.
int pixelsUnlike(const QImage &page, const pixspool::PImage &image);
