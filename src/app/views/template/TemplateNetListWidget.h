#pragma once
// A cloud template list on screen: each template with the cloud mark and its cover fetched from
// its address; while nobody is signed in, the page that offers the sign-in.

#include "TemplateListWidget.h"
#include "TemplateNetPageUtil.h"

class TemplateNetListWidget : public TemplateListWidget
{
    Q_OBJECT

public:
    explicit TemplateNetListWidget(TemplateNetPageUtil *list, QWidget *parent = nullptr);

protected:
    SceneCellInputs cellInputs(const std::shared_ptr<TemplateBean> &record) const override;
    QWidget *makeEmptyView() const override;
};
