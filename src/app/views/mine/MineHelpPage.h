#pragma once
// The help page of the home tab: the title bar, then the common questions of the service with
// their answers, or the empty page while there are none. Kept alive while another page shows, so
// its list and open answers stay.

#include <QWidget>

class MineHelpUtil;
class TemplateRecordNavBar;
class QVBoxLayout;

class MineHelpPage : public QWidget
{
    Q_OBJECT

public:
    explicit MineHelpPage(QWidget *parent = nullptr);

    MineHelpUtil *util() const { return _util; }
    TemplateRecordNavBar *navBar() const { return _navBar; }
    // What fills the page below the title bar now: the empty page or the list.
    QWidget *content() const { return _content; }

private:
    void rebuild();

    MineHelpUtil *_util;
    TemplateRecordNavBar *_navBar;
    QVBoxLayout *_column;
    QWidget *_content = nullptr;
};
