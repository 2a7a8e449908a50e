#pragma once
// The application's tab view: the kit's tab view with the main window's hover fill.

#include "fluent/FluentTabView.h"
#include "theme/AppTheme.h"

struct CustomTabViewOptions
{
    std::function<void(int index)> onChanged;
    std::function<void()> onNewPressed;
    QWidget *footer = nullptr;
    QColor hoverColor = AppColor::titleBarHover;
};

class CustomTabView : public FluentTabView
{
    Q_OBJECT

public:
    explicit CustomTabView(const CustomTabViewOptions &options, QWidget *parent = nullptr)
        : FluentTabView({options.onChanged, options.onNewPressed, options.footer, options.hoverColor}, parent)
    {
    }
};
