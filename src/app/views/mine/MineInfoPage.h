#pragma once
// The profile dialog: the basic information on the left, the account information on the right,
// each editable in place through the dialog's controller.

#include <QWidget>

class BWDialogTitleBar;
class MineInfoLeftBar;
class MineInfoRightBar;
class MineInfoUtil;

class MineInfoPage : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize pageSize{856, 570};

    explicit MineInfoPage(QWidget *parent = nullptr);

    MineInfoUtil *util() const { return _util; }
    BWDialogTitleBar *titleBar() const { return _titleBar; }
    MineInfoLeftBar *leftBar() const { return _left; }
    MineInfoRightBar *rightBar() const { return _right; }

private:
    void rebuild();

    MineInfoUtil *_util;
    BWDialogTitleBar *_titleBar;
    MineInfoLeftBar *_left;
    MineInfoRightBar *_right;
};
