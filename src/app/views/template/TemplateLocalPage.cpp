#include "TemplateLocalPage.h"

#include "TemplateLocalListWidget.h"
#include "TemplateLocalSearchUtil.h"

TemplateLocalPage::TemplateLocalPage(QWidget *parent)
    : TemplateHomeListPage(new TemplateLocalSearchUtil(TemplateLocalPageType::main),
                           new TemplateLocalPageUtil(TemplateLocalPageType::main, false), parent)
{
    auto *search = static_cast<TemplateLocalSearchUtil *>(searchUtil());
    startWith([search] { search->onClear(); },
              new TemplateLocalListWidget(static_cast<TemplateLocalPageUtil *>(pageUtil())),
              new TemplateLocalListWidget(static_cast<TemplateLocalPageUtil *>(search->pageUtil())));
}
