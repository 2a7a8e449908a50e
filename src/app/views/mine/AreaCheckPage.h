#pragma once
// The area chooser: the country field, the province field when the chosen country has provinces,
// the city field when the chosen province has cities, and the buttons that cancel or save.

#include <QWidget>

class AreaCheckCell;
class AreaCheckUtil;
class BWDialogActionBar;
class BWDialogTitleBar;

class AreaCheckPage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int pageWidth = 420;

    explicit AreaCheckPage(QWidget *parent = nullptr);

    AreaCheckUtil *util() const { return _util; }
    BWDialogTitleBar *titleBar() const { return _titleBar; }
    BWDialogActionBar *actionBar() const { return _actionBar; }
    // The fields shown now, country first.
    QList<AreaCheckCell *> cells() const;

private:
    void rebuild();

    AreaCheckUtil *_util;
    BWDialogTitleBar *_titleBar;
    AreaCheckCell *_country;
    AreaCheckCell *_province;
    AreaCheckCell *_city;
    BWDialogActionBar *_actionBar;
};
