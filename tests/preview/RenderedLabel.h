#pragma once
// The record the print command hands the single preview, made from a real label: a 60 x 40 mm
// label on cream holding a Code 128 of "SHELF-42", rendered by the preview renderer into the label
// as shown and the label on white.

#include "TemplateBean.h"

#include <QSizeF>

// `box` is the view box the label is fitted into; the images are four times its size.
TemplateBean renderedShelfLabel(QSizeF box = QSizeF(120, 80));
