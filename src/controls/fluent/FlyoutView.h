#pragma once
// One flyout inside the flyout layer: the root flyout or a nested one (a sub-menu). It holds the
// content, the distances its opener chose, and shows the content through its transition: an
// opacity and a shift of the content inside the flyout's box.

#include "FlyoutPlacement.h"

#include <QPointer>
#include <QWidget>

#include <functional>

struct FlyoutTransitionFrame
{
    double opacity = 1;
    QPointF contentShift;
    // The content is cut to the flyout's box (its shadow left out) while it moves.
    bool clip = false;
};

// The frame of a flyout's transition at animation value `t` (0 closed, 1 open), running forward
// (opening) or not (closing or at rest when `running` is false).
using FlyoutTransitionBuilder =
    std::function<FlyoutTransitionFrame(double t, bool running, bool forward, FlyoutPlacementMode placement, QSizeF box)>;

// The kit's transition: a fade in and out.
FlyoutTransitionFrame fadeTransition(double t, bool running, bool forward, FlyoutPlacementMode placement, QSizeF box);

class QGraphicsOpacityEffect;

class FlyoutView : public QWidget
{
    Q_OBJECT

public:
    FlyoutView(double additionalOffset, double margin, QWidget *parent = nullptr);

    // The flyout `widget` lies in, or null.
    static FlyoutView *of(const QWidget *widget);

    // Takes `content`, which may leave room for its shadow in its contents margins: the flyout's
    // box is the content less those margins.
    void setContent(QWidget *content);
    QWidget *content() const { return _content; }

    double additionalOffset() const { return _additionalOffset; }
    double margin() const { return _margin; }

    // The box the content asks for, shadow room excluded.
    QSize boxSizeHint() const;
    // Places the box at `box` (layer coordinates); the widget grows by the shadow room around it.
    void setBox(const QRect &box);
    QRect box() const;

    void showFrame(const FlyoutTransitionFrame &frame);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QMargins shadowRoom() const;
    void layoutContent();

    QPointer<QWidget> _content;
    double _additionalOffset;
    double _margin;
    FlyoutTransitionFrame _frame;
    QGraphicsOpacityEffect *_opacity = nullptr;
};
