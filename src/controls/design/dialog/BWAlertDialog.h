#pragma once
// The kit's dialog box: an optional title bar, the caller's content and the action bar, 430 wide.
// Screens put their own content into it and show it with BWDialogHelper::showCenterDialog.

#include "BWDialogActionBar.h"

#include <QWidget>

#include <optional>

class BWDialogTitleBar;

struct BWAlertDialogTitle
{
    bool showTitle = true;
    // None: the translated text of "generic_tip".
    std::optional<QString> title;
};

class BWAlertDialog : public QWidget
{
    Q_OBJECT

public:
    static constexpr int boxWidth = 430;
    static constexpr int maxHeight = 430;

    // The action bar gets `actions` unchanged.
    BWAlertDialog(QWidget *content, BWDialogActions actions, BWAlertDialogTitle title = {}, QWidget *parent = nullptr);

    QWidget *content() const { return _content; }
    // Null when the dialog has no title bar.
    BWDialogTitleBar *titleBar() const { return _titleBar; }
    BWDialogActionBar *actionBar() const { return _actionBar; }

private:
    QWidget *_content;
    BWDialogTitleBar *_titleBar = nullptr;
    BWDialogActionBar *_actionBar;
};

// The body of a message alert.
class BWAlertMessageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit BWAlertMessageWidget(const QString &message, QWidget *parent = nullptr);
};
