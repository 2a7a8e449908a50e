#pragma once
// The labels the editor gives new and copied nodes: unique among the labels of the nodes of one
// kind, so that the layer list tells them apart.

#include "node/LabelCanvasNode.h"

#include <QChar>
#include <QString>

namespace CvNodeLabel {

// `base` when no node of `code` bears it; else `base` followed by the smallest number from 1 to 9999
// that none bears; `base` + "9999" when all are taken.
QString defNodeLabel(const InfiniteCanvasController &controller, NodeCode code, const QString &base);

// The label of a pasted copy of `source`: its label (`fallback` when it has none), `joiner` and the
// translated "node_replica", made unique among the nodes of the source's code.
QString copyLabel(const InfiniteCanvasController &controller, const LabelCanvasNode &source, const QString &fallback,
                  QChar joiner = QLatin1Char('-'));

// Turns the settings of `source` into those of its pasted copy: the copy label, and no reference
// key (the copy is a node of its own, not the one the key refers to).
void makeCopyOptions(LabelCanvasNode::Options &options, const InfiniteCanvasController &controller,
                     const LabelCanvasNode &source, const QString &fallback, QChar joiner = QLatin1Char('-'));

} // namespace CvNodeLabel
