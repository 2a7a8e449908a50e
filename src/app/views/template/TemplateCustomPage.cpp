/*
 * Joins the input column, the preview and their shared controller into one fixed-size dialog
 * content. The inputs change the controller, the controller emits updateUI, and rebuild() then
 * refreshes the inputs and hands a fresh snapshot of the values to the preview. The preview never
 * talks to the controller itself.
 */
#include "TemplateCustomPage.h"

#include "AppTranslation.h"
#include "NetJsonExtension.h"
#include "TemplateCustomLeftBar.h"
#include "TemplateCustomRightBar.h"
#include "TemplateCustomUtil.h"
#include "UnitUtil.h"
#include "design/BWTextEditingController.h"
#include "design/dialog/BWDialogTitleBar.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// An empty size field is drawn as 10 mm.
double previewLength(const BWTextEditingController *field)
{
    const QString text = field->text().isEmpty() ? UnitUtil::localString(10) : field->text();
    return NetStringNullExtension::toDouble(text);
}

} // namespace

TemplateCustomPage::TemplateCustomPage(std::optional<TemplateBean> templateBean, QWidget *parent)
    : QWidget(parent)
    , _util(new TemplateCustomUtil(this))
    , _titleBar(new BWDialogTitleBar(translate("template_create")))
    , _left(new TemplateCustomLeftBar(_util, templateBean.has_value()))
    , _right(new TemplateCustomRightBar)
{
    setFixedSize(pageSize);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_titleBar);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(32, 32, 32, 32);
    row->setSpacing(30);
    row->addWidget(_left, 1);
    row->addWidget(_right);
    column->addLayout(row, 1);

    // Connected before loadConfig(), which emits updateUI while it runs; the other way round the
    // first fill would reach neither the inputs nor the preview.
    connect(_util, &TemplateCustomUtil::updateUI, this, &TemplateCustomPage::rebuild);
    _util->loadConfig(templateBean);
}

TemplateCustomPage::~TemplateCustomPage()
{
    // The inputs go first, while the controller whose fields they show still lives; a field that
    // loses its focus on the way reaches no page.
    disconnect(_util, nullptr, this, nullptr);
    // Deleting a child widget also takes it out of this parent's child list, so the base
    // destructor does not delete it again.
    delete _left;
    delete _right;
}

void TemplateCustomPage::rebuild()
{
    _left->refresh();
    TemplateCustomPreview preview;
    preview.shape = _util->shape();
    preview.width = previewLength(_util->widthField());
    preview.height = previewLength(_util->heightField());
    preview.widthText = _util->widthField()->text();
    preview.heightText = _util->heightField()->text();
    preview.diameterText = _util->diameterField()->text();
    const QString columns = _util->columnsField()->text();
    // An empty count is drawn as one column, so the preview keeps a cell while the user retypes
    // the number.
    preview.columns = columns.isEmpty() ? 1 : int(NetStringNullExtension::toInt(columns));
    preview.color = _util->color();
    preview.background = _util->background();
    preview.backgroundData = _util->backgroundData();
    _right->setPreview(preview);
}
