#include "TemplateLocalListWidget.h"

TemplateLocalListWidget::TemplateLocalListWidget(TemplateLocalPageUtil *list, QWidget *parent)
    : TemplateListWidget(list, parent)
{
    rebuild();
}

SceneCellInputs TemplateLocalListWidget::cellInputs(const std::shared_ptr<TemplateBean> &record) const
{
    SceneCellInputs inputs;
    inputs.cover = {.bytes = record->editCoverData, .address = {}, .fileError = record->localFileError};
    inputs.title = record->title;
    inputs.time = record->displayTime;
    inputs.width = record->width;
    inputs.height = record->height;
    return inputs;
}
