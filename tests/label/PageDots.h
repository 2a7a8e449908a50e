#pragma once
// Reading a print page made one bit a dot (colour index 1 a black dot): where its ink is and how
// many black dots a part of it holds.

#include <QImage>
#include <QRect>

// The smallest rectangle holding every black dot; empty when there is none.
QRect inkOf(const QImage &bits);
// The black dots inside `dots`.
int blackIn(const QImage &bits, const QRect &dots);
