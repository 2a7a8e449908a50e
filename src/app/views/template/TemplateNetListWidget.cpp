/*
 * Supplies what a template list needs to show cloud records: the cell's inputs, with the cover
 * given as an address instead of bytes, and an empty view that depends on the sign-in.
 */
#include "TemplateNetListWidget.h"

#include "SceneEmptyLoginPage.h"
#include "UserUtil.h"

TemplateNetListWidget::TemplateNetListWidget(TemplateNetPageUtil *list, QWidget *parent)
    : TemplateListWidget(list, parent)
{
    // Virtual calls made in a base constructor do not reach the overrides below, so the list is
    // built from here.
    rebuild();
}

SceneCellInputs TemplateNetListWidget::cellInputs(const std::shared_ptr<TemplateBean> &record) const
{
    SceneCellInputs inputs;
    inputs.cover = {.bytes = {}, .address = record->cover, .fileError = false};
    inputs.title = record->title;
    inputs.time = record->displayTime;
    inputs.width = record->width;
    inputs.height = record->height;
    inputs.cloudMark = true;
    return inputs;
}

QWidget *TemplateNetListWidget::makeEmptyView() const
{
    if (!UserUtil::isLogin())
        return new SceneEmptyLoginPage;
    return TemplateListWidget::makeEmptyView();
}
