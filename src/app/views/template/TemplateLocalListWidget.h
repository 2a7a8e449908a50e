#pragma once
// A local template list on screen: each template with its stored cover, or the error picture when
// its file is missing.

#include "TemplateListWidget.h"
#include "TemplateLocalPageUtil.h"

class TemplateLocalListWidget : public TemplateListWidget
{
    Q_OBJECT

public:
    explicit TemplateLocalListWidget(TemplateLocalPageUtil *list, QWidget *parent = nullptr);

protected:
    SceneCellInputs cellInputs(const std::shared_ptr<TemplateBean> &record) const override;
};
