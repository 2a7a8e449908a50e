#pragma once
// The whole label editor as one widget: the tool bars, the insert bar, the property panel, the
// status bar, the zoom bar and the label's canvas in their fixed places, all inside the editor
// context, so every part finds the configuration and the controller through its parents.

#include "LabelCanvas.h"
#include "bars/TopTabsView.h"
#include "custom/CustomFlyoutTargetBuilder.h"
#include "views/CorvanaInherited.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <memory>

class CorvanaConfig;
class CorvanaController;
class FluentNumberBox;
class LvImage;
class QPainter;

class CorvanaView : public QWidget
{
    Q_OBJECT

public:
    // Heights and widths of the bars and panels around the canvas, in pixels.
    static constexpr int topTabsHeight = TopTabsView::preferredHeight;
    static constexpr int editToolBarHeight = 35;
    static constexpr int bottomInfoBarHeight = 36;
    static constexpr int newNodeBarWidth = 76;
    static constexpr int rightEditViewWidth = 290;
    static constexpr QSize zoomBarSize = {168, 36};
    // The zoom bar's distance from the right and bottom edges.
    static constexpr QPoint zoomBarInset = {314, 60};

    // Gives the controller the configuration. Both must outlive the view.
    CorvanaView(CorvanaController &controller, const CorvanaConfig &config, QWidget *parent = nullptr);
    ~CorvanaView() override;

    LabelCanvas *labelCanvas() const { return _labelCanvas; }
    // The anchor of the canvas's context menu.
    CustomFlyoutTargetBuilder *flyoutAnchor() const { return _flyoutAnchor; }
    CorvanaInheritedWidget *inheritedWidget() const { return _inherited; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    // Hands the focus on to the canvas.
    void focusInEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Also sees every key pressed in the application: one of the document's shortcuts typed while
    // the keyboard is in a box of the view runs here (the canvas runs its own).
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The label's background: its colour, its picture fitted inside, corners 10 screen pixels round
    // at every zoom. `rect` is the label's rectangle in canvas units.
    void backgroundBuilder(QPainter &painter, const QRectF &rect) const;
    // Loads the label's background picture when it is another than the one shown.
    void followBackgroundImage();
    void layoutBody();
    // Moves the focus out of the view, so that a field still being typed in applies its value.
    void applyFocusedField();
    // Runs the document's shortcuts that accept the key, with the keyboard left in the box being
    // typed in; true when the key is one of them (also while a text is edited in place, when none
    // runs).
    bool runDocumentShortcut(const QKeyEvent &event);
    // The number box of the view that has the keyboard, or null.
    FluentNumberBox *focusedNumberBox() const;
    // Applies the value being typed in a number box of the view, as leaving it would, and ends an
    // in-place edit.
    void leaveEdits();

    CorvanaController &_controller;
    QPointer<CorvanaInheritedWidget> _inherited;
    QPointer<QWidget> _body;
    QPointer<QWidget> _topTabsView;
    QPointer<QWidget> _editToolBar;
    QPointer<QWidget> _bottomInfoBar;
    QPointer<QWidget> _newNodeBar;
    QPointer<QWidget> _rightEditView;
    QPointer<CustomFlyoutTargetBuilder> _flyoutAnchor;
    QPointer<LabelCanvas> _labelCanvas;
    QPointer<QWidget> _canvasZoomBar;
    // The window the view last showed in, whose closing it watches.
    QPointer<QWidget> _watchedWindow;

    // The picture of `_shownSource`, null until it has loaded (or when it cannot be read).
    std::shared_ptr<LvImage> _shownSource;
    QImage _backgroundPicture;
};
