/*
 * Wraps the document text in a record that repeats its size in millimetres.
 */
#include "SerialLabelRecord.h"

#include "SerialLabelDocument.h"

TemplateBean serialLabelRecord()
{
    TemplateBean record;
    record.title = QStringLiteral("Parts bin");
    record.width = 50;
    record.height = 30;
    record.editJsonString = QString::fromStdString(serialLabelDocument());
    return record;
}
