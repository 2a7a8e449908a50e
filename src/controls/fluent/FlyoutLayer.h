#pragma once
// The flyout layer: a transparent layer over the whole window that shows one root flyout, placed at
// its target or at a point, and above it the open sub-menus registered by key. A click outside every
// flyout or Escape closes the whole layer; the layer reports the value it closed with once, at the
// moment it closes, then fades out and asks to be removed.

#include "FlyoutView.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class FluentAnimationController;

using FlyoutKey = quint64;

// A key no other sub-menu holds.
FlyoutKey newFlyoutKey();

struct FlyoutOptions
{
    // Builds the root flyout's content; `flyout` is the flyout that will hold it.
    std::function<QWidget *(FlyoutView *flyout)> builder;
    FlyoutPlacementMode placement = FlyoutPlacementMode::bottomCenter;
    std::optional<FlyoutAutoModeConfiguration> autoModeConfiguration;
    // Opens at this point (window coordinates) instead of at the anchor.
    std::optional<QPoint> position;
    double additionalOffset = 8;
    double margin = 8;
    bool shouldConstrainToRootBounds = true;
    bool barrierDismissible = true;
    bool dismissWithEsc = true;
    bool dismissOnPointerMoveAway = false;
    int transitionMs = 167;
    FlyoutTransitionBuilder transition = fadeTransition;
};

class FlyoutLayer : public QWidget
{
    Q_OBJECT

public:
    FlyoutLayer(FlyoutOptions options, QWidget *anchor, QWidget *parent = nullptr);
    ~FlyoutLayer() override;

    // The layer `widget` lies in, or null.
    static FlyoutLayer *of(const QWidget *widget);

    FlyoutView *root() const { return _root; }

    // Closes the layer with `result`; later calls do nothing.
    void pop(const QVariant &result = {});
    // Closes the layer without a value once the running event handler has returned, unless it has
    // closed by then.
    void maybePop();
    bool isPopped() const { return _popped; }

    // Register of open sub-menus. Adding under a held key replaces (and deletes) the earlier view;
    // `place` gives the view's box for a layer size, again whenever the layer is resized.
    using Placer = std::function<QRect(QSize layer)>;
    void addSubMenu(FlyoutKey key, FlyoutView *view, Placer place);
    void removeSubMenu(FlyoutKey key);
    bool holdsSubMenu(FlyoutKey key) const;
    FlyoutView *subMenu(FlyoutKey key) const;
    int subMenuCount() const { return int(_subMenus.size()); }

signals:
    // Once, when the layer closes (or is destroyed open, with no value).
    void popped(const QVariant &result);
    // The closing transition has finished: the layer can go.
    void finished();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct SubMenu
    {
        FlyoutKey key;
        QPointer<FlyoutView> view;
        Placer place;
    };

    void placeRoot();
    void showTransition(double t);

    FlyoutOptions _options;
    QPointer<QWidget> _anchor;
    QRect _targetBox;
    FlyoutView *_root;
    std::vector<SubMenu> _subMenus;
    FluentAnimationController *_transition;
    bool _popped = false;
    bool _placed = false;
};
