#pragma once
// Labels of new and copied elements: unique among the labels of the elements of one kind, so that
// the layer list never shows two "Image" rows.

#include "LabelEnums.h"

#include <QString>

class LabelCanvasController;

namespace CvNodeLabel {

// `base` when no element of kind `code` bears it; else `base` followed by the smallest number from 1
// to 9999 that none bears; when all are taken, `base` followed by 9999.
QString defNodeLabel(const LabelCanvasController &controller, NodeCode code, const QString &base);

// The label of a pasted copy: (the source's label, else `unlabelled`) + `separator` + the word for
// a copy, made unique among the elements of kind `code`.
QString copyLabel(const LabelCanvasController &controller, NodeCode code, const std::optional<QString> &label,
                  const QString &unlabelled, const QString &separator = QStringLiteral("-"));

} // namespace CvNodeLabel
