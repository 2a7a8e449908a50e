#pragma once
// The widget that shows one canvas controller: dot grid, label background, nodes with their
// borders and handles, rulers and marquee, painted through the controller's transform; scroll
// bars over the edges; pointer, wheel and key events handed to the pointer router and listener as
// plain records. The widget owns none of the controller's state and disposes nothing of it.

#include "CanvasInput.h"
#include "CanvasPointerRouter.h"
#include "InfiniteCanvasController.h"
#include "NodeDecoration.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;
class QScrollBar;

class InfiniteCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit InfiniteCanvas(InfiniteCanvasController *controller, QWidget *parent = nullptr);
    ~InfiniteCanvas() override;

    InfiniteCanvasController *controller() const { return _controller; }
    CanvasPointerRouter &router() { return _router; }

    // The canvas-wide handle decoration; a node's own decoration is merged over it.
    void setDecoration(const NodeDesktopDragDecoration &decoration);

    // Makes the editor widget of a node that is edited in place, as a child of `parent`; null for a
    // node kind the host edits otherwise. The canvas keeps the widget over the node's editor
    // rectangle (unturned) while the node is edited, and ends it when the editing ends. A node that
    // undo or redo put in place of the edited one and that is edited on gets a widget of its own,
    // which takes the keyboard only where the one before held it.
    using InPlaceEditorFactory = std::function<QWidget *(const CanvasNodePtr &node, QWidget *parent)>;
    void setInPlaceEditorFactory(InPlaceEditorFactory factory);
    // The widget editing a node now, if any.
    QWidget *inPlaceEditor() const { return _inPlaceEditor; }

    // The key record of a key event (a shortcut override counts as the press it announces);
    // nothing for the release half of an auto-repeat pair (X11
    // sends a release and a press for every repeat), so a held key is one press, repeats and one
    // release.
    static std::optional<CanvasKeyEvent> toCanvasKeyEvent(const QKeyEvent &event);

    // The viewport rectangle in canvas coordinates: what the rulers and the dot grid cover.
    QRectF visibleRect() const;

    // Paints the whole canvas into `painter` over a viewport of this widget's size, as the nodes are
    // now; the widget's own paint builds them first when they changed.
    void render(QPainter &painter) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool event(QEvent *event) override;

private:
    void onControllerChanged();
    // The nodes are as they were: only where and how large they show changed.
    void onTransformChanged();
    void fitOnceSized();
    void updateCursor();
    void syncInPlaceEditor();
    // Over the node's editor rectangle, under the scroll bars.
    void placeInPlaceEditor(const InfiniteCanvasNode &node);
    void endInPlaceEditor();
    static void retire(QWidget *editor);
    void updateScrollBars();
    void scrollBy(QPointF viewportDelta);
    void layoutScrollBars();
    void handleKey(QKeyEvent *event);
    static CanvasPointerEvent pointerEvent(const QMouseEvent &event);
    void routePointer(QMouseEvent *event, void (CanvasPointerRouter::*route)(const CanvasPointerEvent &));

    QPointer<InfiniteCanvasController> _controller;
    CanvasPointerRouter _router;
    QScrollBar *_horizontalBar;
    QScrollBar *_verticalBar;
    bool _fitted = false;
    // The controller notified since the nodes were last built; the first paint builds them too.
    bool _nodesChanged = true;
    bool _showsOwnCursor = false;
    InPlaceEditorFactory _inPlaceEditorFactory;
    QPointer<QWidget> _inPlaceEditor;
    std::weak_ptr<InfiniteCanvasNode> _inPlaceEditorNode;
    QString _inPlaceEditorKey;
};
