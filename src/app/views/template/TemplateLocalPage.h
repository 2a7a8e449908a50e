#pragma once
// The home tab's list of the templates saved on this computer, under the scene library's search
// bar with its delete-all button.

#include "TemplateHomeListPage.h"

class TemplateLocalPage : public TemplateHomeListPage
{
    Q_OBJECT

public:
    explicit TemplateLocalPage(QWidget *parent = nullptr);
};
