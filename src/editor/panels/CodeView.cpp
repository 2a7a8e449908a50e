/*
 * Stacks the content part over the symbology and text section, and hands itself to both so that
 * they write through its modes.
 */
#include "CodeView.h"

#include "LabelLocalizationsDelegate.h"
#include "panels/CodeTextSeting.h"
#include "panels/CodeViewChild.h"

CodeView::CodeView(QWidget *parent)
    : EditBaseView(parent)
{
    setObjectName(QStringLiteral("CodeView"));
}

std::optional<QString> CodeView::title() const
{
    const std::shared_ptr<CvBarcodeNode> shown = infoNode();
    // A missing name and an empty one both fall through to the kind's name, which is the 2-D one
    // when nothing is shown.
    if (shown && shown->label() && !shown->label()->isEmpty())
        return *shown->label();
    return vlTr(shown && shown->code() == NodeCode::Barcode ? QStringLiteral("new_barcode") : QStringLiteral("new_qrcode"));
}

void CodeView::buildChildren(QVBoxLayout &rows)
{
    rows.addWidget(new CodeViewChild(*this, this));
    rows.addSpacing(22);
    rows.addWidget(new CodeTextSeting(*this, this));
}
