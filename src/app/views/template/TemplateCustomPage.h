#pragma once
// The content of the new-template dialog: the inputs on the left, the label preview on the
// right, under the dialog's title bar. Every action goes to the controller, which the page
// follows.

#include "TemplateBean.h"

#include <QWidget>

#include <optional>

class BWDialogTitleBar;
class TemplateCustomLeftBar;
class TemplateCustomRightBar;
class TemplateCustomUtil;

class TemplateCustomPage : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize pageSize{872, 560};

    // Without a record the dialog creates a label; with one it edits that label's settings.
    explicit TemplateCustomPage(std::optional<TemplateBean> templateBean = {}, QWidget *parent = nullptr);
    ~TemplateCustomPage() override;

    TemplateCustomUtil *util() const { return _util; }
    BWDialogTitleBar *titleBar() const { return _titleBar; }
    TemplateCustomLeftBar *leftBar() const { return _left; }
    TemplateCustomRightBar *rightBar() const { return _right; }

private:
    void rebuild();

    TemplateCustomUtil *_util;
    BWDialogTitleBar *_titleBar;
    TemplateCustomLeftBar *_left;
    TemplateCustomRightBar *_right;
};
