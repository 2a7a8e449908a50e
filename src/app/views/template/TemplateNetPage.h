#pragma once
// The home tab's list of the signed-in user's cloud templates, under the scene library's search
// bar.

#include "TemplateHomeListPage.h"

class TemplateNetPage : public TemplateHomeListPage
{
    Q_OBJECT

public:
    explicit TemplateNetPage(QWidget *parent = nullptr);
};
