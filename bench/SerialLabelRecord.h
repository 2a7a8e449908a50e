#pragma once
// The serial label of the print benchmarks as the editor's print command hands it to the serial
// preview: the record titled "Parts bin", 50 x 30 mm, its document the label's.

#include "TemplateBean.h"

TemplateBean serialLabelRecord();
