#pragma once
// How a printer of black dots shows tones: a page's drawing becomes one bit a dot with its dark
// parts solid and its light ones as an ordered pattern, and a picture is spread into dots by error
// diffusion.

#include <QImage>
#include <QRect>

#include <vector>

namespace BlackDots {

// Darker than this grey prints solid black.
inline constexpr int solidBelow = 128;

// `page` (RGB32) one bit a dot, colour index 1 black and 0 white. A pixel darker than middle grey
// is black, so dark elements stay solid; a lighter pixel beside one of them is white, so their
// edges stay crisp and a light fill leaves them apart; any other light pixel is black in the share
// of an 8 x 8 ordered pattern that matches its darkness (light grey 0xAAAAAA a third of its dots),
// so light colours keep their tone. Inside `clear` (page dots) light tones print no pattern: the
// quiet zone and ground of a code, where a scanner reads dots as bars. Null when the image cannot
// be allocated.
QImage ofPage(const QImage &page, const std::vector<QRect> &clear);

// A picture as drawn on the page's dots (any format with alpha), spread into black dots by error
// diffusion: black where ink falls, white where the picture covers and prints none, transparent
// where it covers nothing.
QImage ofPicture(const QImage &placed);

} // namespace BlackDots
