#pragma once
// The pop-up in which the user picks one material or symbol picture before placing it: one tab
// per group of the host's library, each tab a grid of the group's pictures loaded when the tab is
// first shown. Pressing a picture closes the flyout the picker stands in with the choice, a
// WillNewMaterial (read it back with `chosenOf`); dismissing the flyout gives nothing. The picker
// stands outside the editor view, so its buttons are given the editor theme.

#include "delegate/WillNewNodeInfo.h"

#include <QFuture>
#include <QList>
#include <QMetaType>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class CorvanaController;
class CvMaterialAdapter;
class MaterialDropdownGroupGridView;
class QScrollArea;
class QStackedWidget;
class LabelButton;
class QAbstractButton;

Q_DECLARE_METATYPE(WillNewMaterial)

class LabelMaterialDropdown : public QWidget
{
    Q_OBJECT

public:
    using GroupLoader = std::function<QFuture<QList<LabelMaterialGroup>>(CorvanaController &controller)>;
    using ItemLoader = std::function<QFuture<QList<LabelMaterialGroupChild>>(
        CorvanaController &controller, const LabelMaterialGroup &group, int groupIndex)>;

    static constexpr QSize boxSize{300, 320};
    static constexpr int headerHeight = 48;
    static constexpr int arrowSide = 38;
    static constexpr int tabInset = 28;

    // Loads the groups at once; opens on `startingTab` when it names one of them, else on the first.
    LabelMaterialDropdown(CorvanaController &controller, GroupLoader groupLoader, ItemLoader itemLoader,
                          std::optional<int> startingTab, QWidget *parent = nullptr);
    // The adapter's library, opening on the group of the picture the adapter created last.
    LabelMaterialDropdown(CorvanaController &controller, const CvMaterialAdapter &adapter, QWidget *parent = nullptr);

    // The choice a flyout holding the picker closed with; none when it was dismissed.
    static std::optional<WillNewMaterial> chosenOf(const QVariant &result);

    // -1 until the groups are loaded (and while there are none).
    int currentTab() const { return _currentTab; }
    int tabCount() const { return int(_groups.size()); }
    const QList<LabelMaterialGroup> &groups() const { return _groups; }
    // Shows the tab at `index` and loads its pictures the first time; an index outside the tabs
    // changes nothing.
    void setCurrentTab(int index);
    MaterialDropdownGroupGridView *page(int index) const;
    QAbstractButton *tab(int index) const;
    LabelButton *leftArrow() const { return _leftArrow; }
    LabelButton *rightArrow() const { return _rightArrow; }

    QSize sizeHint() const override;

signals:
    void chosen(const WillNewMaterial &material);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setGroups(const QList<LabelMaterialGroup> &groups, std::optional<int> startingTab);
    void choose(int groupIndex, int childIndex);
    void layoutHeader();

    QPointer<CorvanaController> _controller;
    ItemLoader _itemLoader;
    QList<LabelMaterialGroup> _groups;
    int _currentTab = -1;
    QWidget *_header;
    QScrollArea *_tabRow;
    QWidget *_tabStrip;
    QList<QAbstractButton *> _tabs;
    LabelButton *_leftArrow;
    LabelButton *_rightArrow;
    QStackedWidget *_pages;
};
