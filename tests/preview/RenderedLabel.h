#pragma once
// The record the print command hands the single preview, made from a real label: its document and
// the images the preview renderer makes of it, the label as shown and the label on white. The shelf
// label is 60 x 40 mm on cream and holds a Code 128 of "SHELF-42".

#include "TemplateBean.h"
#include "InfiniteCanvasNode.h"

#include <QList>
#include <QRgb>
#include <QSizeF>
#include <QString>

// `box` is the view box the label is fitted into; the images are four times its size.
TemplateBean renderedLabel(const QList<CanvasNodePtr> &nodes, QSizeF sizeMm, QSizeF box, QRgb backgroundColor = 0xFFFFFFFF);
// The same for a label document as stored (its JSON text) of `sizeMm`.
TemplateBean renderedDocument(const QString &document, QSizeF sizeMm, QSizeF box);
TemplateBean renderedShelfLabel(QSizeF box = QSizeF(120, 80));
