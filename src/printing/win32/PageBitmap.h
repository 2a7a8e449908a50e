#pragma once
// A page image handed to the graphics interface as a device-independent bitmap: a Bgra32 page as
// 32 bits a pixel laid on white, a Mono page as it is, one bit a pixel with its set bits black.

#include "PixspoolTypes.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace pixspool {

// Draws the image stretched over `area` of the context. The image must hold its rows
// (holdsItsRows).
void drawPageImage(HDC dc, const PImage &image, const RECT &area);

} // namespace pixspool
