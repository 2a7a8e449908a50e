#pragma once
// The label a new or copied element is given: unique among the labels of the elements of its kind,
// so the layer list can tell them apart.

#include "LabelEnums.h"
#include "node/LabelCanvasNode.h"

#include <QList>
#include <QString>

#include <optional>

namespace CvNodeLabel {

// `base` when no element of kind `code` bears it; else `base` followed by the smallest number from 1
// to 9999 that none bears; when all are taken, `base` followed by 9999. Elements of other kinds and
// elements without a label do not count.
QString defNodeLabel(const QList<CanvasNodePtr> &nodes, NodeCode code, const QString &base);

// The label of a pasted copy: (the source's label, else `unlabelled`) + `separator` + the word for
// a copy, made unique among the elements of kind `code`.
QString copyLabel(const QList<CanvasNodePtr> &nodes, NodeCode code, const std::optional<QString> &label,
                  const QString &unlabelled, const QString &separator = QStringLiteral("-"));

// Turns the settings of `source` into those of its pasted copy: the copy label, and no reference
// key (the copy is a node of its own, not the one the key refers to).
void makeCopyOptions(LabelCanvasNode::Options &options, const QList<CanvasNodePtr> &nodes,
                     const LabelCanvasNode &source, const QString &unlabelled);

} // namespace CvNodeLabel
