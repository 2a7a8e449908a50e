#pragma once
// A label with serial numbers, as the serial preview's tests print it: a serial text and a Code 128
// of a number, both counting from 1 in steps of 1.

#include "TemplateBean.h"
#include "state/CorvanaController.h"

#include <QSizeF>

#include <memory>

// The editor of the label (50 x 30 mm unless told).
std::unique_ptr<CorvanaController> serialLabelEditor(QSizeF sizeMm = QSizeF(50, 30));
// The label as the editor's print command hands it to the serial preview, titled "Serial".
TemplateBean serialLabel(QSizeF sizeMm = QSizeF(50, 30));
