#pragma once
// Comparing two pictures of the same label that may be drawn at different resolutions (a capture,
// a preview's page, a printed page read back): both are scaled smoothly to one size and each pixel
// read as ink (darker than mid grey) or paper.

#include <QImage>
#include <QSize>

// The share (0 to 1) of the pixels inked in either picture that are inked in one only. The same
// label drawn twice stays near 0 (its edges may move by a pixel); a text set in another face, a
// picture or a code that differs gives a large share. 1 when neither has any ink.
double inkApart(const QImage &first, const QImage &second, QSize size);
