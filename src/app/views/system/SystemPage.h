#pragma once
// The language page: a small dialog in which the user picks the interface language; the positive
// button switches to it, the negative one and the title bar's close button leave it unchanged.

#include "SystemUtil.h"

#include <QWidget>

class BWDialogActionBar;
class BWDialogTitleBar;
class SystemCell;

class SystemPage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int pageWidth = 450;
    static constexpr int pageHeight = 200;

    explicit SystemPage(SystemUtil::EditorControllers editors, QWidget *parent = nullptr);

    SystemUtil *util() const { return _util; }
    SystemCell *languageCell() const { return _cell; }
    BWDialogTitleBar *titleBar() const { return _titleBar; }
    BWDialogActionBar *actionBar() const { return _actionBar; }

private:
    SystemUtil *_util;
    BWDialogTitleBar *_titleBar;
    SystemCell *_cell;
    BWDialogActionBar *_actionBar;
};
